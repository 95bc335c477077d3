// Help screens: a picture file read straight into the screen buffer and shown with one copy,
// or the not-available screen when there is no such file; everything is put back afterwards.
#include "session/help_screens.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "screen/screen.h"
#include "session/key_source.h"
#include "session/picture_file.h"

namespace {

constexpr int help_path_size = 1024;

// What a help screen takes away for the time it is shown.
struct HelpKeep {
    int row = 1;
    int column = 1;
    ColourState user;    // the ColourState of the direct writers
    ColourState buffer;  // the buffer colours
    int buffer_row = 1;  // the buffer cursor, 1-based
    int buffer_column = 1;
    ScreenImage display;       // the display as it was
    ScreenImage buffer_image;  // the screen buffer as it was
};

// The folder that holds the running program, into a fixed buffer; false when it is unknown or
// too long.
bool program_folder(char* folder, int size)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return false;
    const int length = std::snprintf(folder, size, "%s", program.parent_path().c_str());
    return length > 0 && length < size;
}

// The help file: from the current directory first, then from the program's own help folder,
// installed (<prefix>/share/tessed/help beside <prefix>/bin) or in the build tree (help beside
// the program). Null when none of them opens.
std::FILE* open_help_file(const char* name)
{
    if (std::FILE* file = std::fopen(name, "rb")) return file;
    char folder[help_path_size];
    if (!program_folder(folder, sizeof folder)) return nullptr;
    const char* const places[] = {"%s/../share/tessed/help/%s", "%s/help/%s"};
    for (const char* place : places) {
        char path[help_path_size];
        const int length = std::snprintf(path, sizeof path, place, folder, name);
        if (length <= 0 || length >= help_path_size) continue;
        if (std::FILE* file = std::fopen(path, "rb")) return file;
    }
    return nullptr;
}

// The help picture into the screen buffer and onto the display; with a colour tail its
// colours (and border) are in force while it is shown.
void show_help_picture(std::FILE* file, uint32_t length)
{
    // A file that ends early inside its cells shows what could be read over the buffer.
    std::fread(screen_buffer.bytes, 1, picture_cells_bytes, file);
    if (length >= picture_file_bytes) {
        const int foreground = std::fgetc(file);
        const int background = std::fgetc(file);
        const int border = std::fgetc(file);
        colours.foreground = static_cast<uint8_t>(foreground);
        colours.background = static_cast<uint8_t>(background);
        colours.border = static_cast<uint8_t>(border);
    }
    show_screen_buffer();
    set_colours(colours.foreground, colours.background, colours.border);
}

void show_not_available()
{
    set_cursor(12, 20);
    set_colours(20, 0, colours.border);
    clear_screen();
    put_format("%cOPTION NOT AVAILABLE", 7);
    set_cursor(13, 20);
    put_string("Strike any key ...");
}

}  // namespace

void show_help_screen(const char* name)
{
    // In playback nothing is shown; the dismissing key still comes from the journal.
    const bool shown = recording;
    HelpKeep keep;
    if (shown) {
        keep.user = colours;
        keep.buffer = buffer_colours;
        buf_get_cursor(keep.buffer_row, keep.buffer_column);
        buf_save(keep.buffer_image);
        save_screen(keep.display);
        buf_set_colours(colours.foreground, colours.background, colours.border);
        get_cursor(keep.row, keep.column);
        hide_cursor();

        std::FILE* file = open_help_file(name);
        const uint32_t length = file ? file_length(file) : 0;
        if (file && length >= picture_cells_bytes) {
            show_help_picture(file, length);
        } else {
            show_not_available();
        }
        if (file) std::fclose(file);
    }

    if (next_key() == 0) next_key();

    if (shown) {
        set_cursor(keep.row, keep.column);
        set_colours(keep.user.foreground, keep.user.background, keep.user.border);
        buf_load(keep.buffer_image);
        restore_screen(keep.display);
        buf_set_colours(keep.buffer.foreground, keep.buffer.background, keep.buffer.border);
        buf_set_cursor(keep.buffer_row, keep.buffer_column);
        normal_cursor();
    }
}
