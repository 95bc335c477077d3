// Help screens: a picture file read straight into the screen buffer and shown with one copy,
// or the not-available screen when there is no such file; everything is put back afterwards.
#include "session/help_screens.h"

#include <cstdint>
#include <cstdio>

#include "pc/dos_files.h"
#include "pc/dos_program.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/scene.h"
#include "session/status_line.h"

namespace {

constexpr int help_path_size = 1024;
constexpr int help_places = 3;

// Where a help file was looked for, in order.
struct HelpSearch {
    char places[help_places][help_path_size] = {};
    int count = 0;
};

// The help file: from the current directory first, then from the program's own help folder,
// installed (<prefix>/share/tessed/help beside <prefix>/bin) or in the build tree (help beside
// the program). Null when none of them opens as a regular file: a FIFO under a help file's
// name is not waited for. search: the places tried.
std::FILE* open_help_file(const char* name, HelpSearch& search)
{
    std::snprintf(search.places[search.count++], help_path_size, "%s", name);
    if (std::FILE* file = dos_open_file(name, open_read)) return file;
    char folder[help_path_size];
    if (!dos_program_folder(folder, sizeof folder)) return nullptr;
    const char* const places[] = {"%s/../share/tessed/help/%s", "%s/help/%s"};
    for (const char* place : places) {
        char* path = search.places[search.count];
        const int length = std::snprintf(path, help_path_size, place, folder, name);
        if (length <= 0 || length >= help_path_size) continue;
        search.count++;
        if (std::FILE* file = dos_open_file(path, open_read)) return file;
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

// The not-available screen; where no help file was found, the places it was looked for below,
// so that a user can see what is missing where.
void show_not_available(const char* name, const HelpSearch* search)
{
    set_cursor(12, 20);
    set_colours(colour_red + colour_blink, colour_black, colours.border);
    clear_screen();
    put_string("\aOPTION NOT AVAILABLE");
    set_cursor(13, 20);
    put_string("Strike any key ...");
    if (!search) return;
    set_colours(colour_light_grey, colour_black, colours.border);
    set_cursor(16, 2);
    put_format("Help file %s not found; looked for:", name);
    for (int i = 0; i < search->count; i++) {
        set_cursor(17 + i, 4);
        put_format("%.76s", search->places[i]);
    }
    set_colours(colour_red + colour_blink, colour_black, colours.border);
}

}  // namespace

void show_help_screen(const char* name)
{
    // In playback nothing is shown; the dismissing key still comes from the journal.
    const bool shown = is_recording();
    BufferScene scene;
    if (shown) {
        buffer_scene_open(scene);
        buf_set_colours(colours.foreground, colours.background, colours.border);
        hide_cursor();

        HelpSearch search;
        std::FILE* file = open_help_file(name, search);
        const uint32_t length = file ? file_length(file) : 0;
        if (file && length >= picture_cells_bytes) {
            show_help_picture(file, length);
        } else {
            show_not_available(name, file ? nullptr : &search);
        }
        if (file) std::fclose(file);
    }

    status_activity(activity_help);
    if (next_key() == 0) next_key();

    if (shown) {
        buffer_scene_close(scene);
        normal_cursor();
    }
}
