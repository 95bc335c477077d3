// The window file listing. The program looks up the picture's hundred window file names itself,
// so no picture name ever reaches a command line, a picture in another folder is listed from
// there, and no number of other files beside them can crowd a window file out.
#include "commands/window_listing.h"

#include <cstdio>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/window_file.h"

namespace {

constexpr int first_entry_row = 3;
constexpr int entries_per_page = pc_rows - first_entry_row;  // rows 3-24; row 25 for the footing
constexpr int line_size = pc_columns;  // a line never reaches the last column, so never scrolls

// The picture's window files, by number.
struct WindowListing {
    int numbers[window_numbers] = {};     // the numbers of the files present, ascending
    uint32_t sizes[window_numbers] = {};  // their lengths in bytes
    int count = 0;
};

void find_window_files(const char* picture, WindowListing& listing)
{
    for (int number = 0; number < window_numbers; number++) {
        char name[window_file_name_size] = {};
        if (!window_file_name(name, sizeof name, picture, number)) continue;
        const int64_t length = dos_regular_file_length(name);
        if (length < 0) continue;
        listing.numbers[listing.count] = number;
        listing.sizes[listing.count++] = static_cast<uint32_t>(length);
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
        // Room for the longest name and size, then cut where the line must end.
        char line[window_file_name_size + 32] = {};
        std::snprintf(line, sizeof line, "%-20s %10lu bytes", name,
                      static_cast<unsigned long>(listing.sizes[i]));
        line[line_size - 1] = '\0';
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
        if (!is_quiet_playback()) show_page(picture, listing, first, last_page);
        next_key_press();
        if (last_page) break;
    }
    restore_screen(screen);
}
