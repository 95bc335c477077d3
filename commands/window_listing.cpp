// The window file listing. The program reads the directory itself, so no picture name ever
// reaches a command line.
#include "commands/window_listing.h"

#include <cstdio>

#include "pc/dos_directory.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/window_file.h"

namespace {

constexpr int first_entry_row = 3;
constexpr int entries_per_page = pc_rows - first_entry_row;  // rows 3-24; row 25 for the footing
// Files whose names begin like a window file's: enough for all 100 windows among others.
constexpr int listed_files = 256;
constexpr int line_size = pc_columns;  // a line never reaches the last column, so never scrolls

// The picture's window files, by number.
struct WindowListing {
    int numbers[window_numbers] = {};     // the numbers of the files present, ascending
    uint32_t sizes[window_numbers] = {};  // their lengths in bytes
    int count = 0;
};

void find_window_files(const char* picture, WindowListing& listing)
{
    char prefix[window_file_name_size] = {};
    window_file_prefix(prefix, sizeof prefix, picture);
    DosFileEntry entries[listed_files];
    const int found = dos_find_files(prefix, entries, listed_files);
    bool present[window_numbers] = {};
    uint32_t sizes[window_numbers] = {};
    for (int i = 0; i < found && i < listed_files; i++) {
        const int number = window_file_number(entries[i].name, picture);
        if (number < 0) continue;
        present[number] = true;
        sizes[number] = entries[i].size;
    }
    for (int number = 0; number < window_numbers; number++) {
        if (!present[number]) continue;
        listing.numbers[listing.count] = number;
        listing.sizes[listing.count++] = sizes[number];
    }
}

void line_at(int row, const char* text)
{
    set_cursor(row, 1);
    put_string(text);
}

// One page of the listing, from entry first on; the last page ends with the count of files.
void show_page(const char* picture, const WindowListing& listing, int first, bool last_page)
{
    set_colours(colour_light_grey, colour_black, colour_black);
    clear_screen();
    set_cursor(1, 30);
    put_string("Window Files:\n");
    int row = first_entry_row;
    for (int i = first; i < listing.count && i < first + entries_per_page; i++, row++) {
        char name[window_file_name_size] = {};
        window_file_name(name, sizeof name, picture, listing.numbers[i]);
        char line[line_size] = {};
        std::snprintf(line, sizeof line, "%-20s %10lu bytes", name,
                      static_cast<unsigned long>(listing.sizes[i]));
        line_at(row, line);
    }
    if (!last_page) {
        line_at(pc_rows, "Press any key to continue . . .");
    } else if (listing.count == 0) {
        line_at(row, "File not found");
    } else {
        char line[line_size] = {};
        std::snprintf(line, sizeof line, "%9d File(s)", listing.count);
        line_at(row, line);
    }
}

}  // namespace

void list_window_files(const char* picture)
{
    ScreenImage screen;
    save_screen(screen);
    WindowListing listing;
    find_window_files(picture, listing);
    for (int first = 0;; first += entries_per_page) {
        const bool last_page = first + entries_per_page >= listing.count;
        if (!quiet_playback) show_page(picture, listing, first, last_page);
        next_key_press();
        if (last_page) break;
    }
    restore_screen(screen);
}
