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

namespace {

constexpr int help_path_size = 1024;

// The help file: from the current directory first, then from the program's own help folder,
// installed (<prefix>/share/tessed/help beside <prefix>/bin) or in the build tree (help beside
// the program). Null when none of them opens as a regular file: a FIFO under a help file's
// name is not waited for.
std::FILE* open_help_file(const char* name)
{
    if (std::FILE* file = dos_open_file(name, open_read)) return file;
    char folder[help_path_size];
    if (!dos_program_folder(folder, sizeof folder)) return nullptr;
    const char* const places[] = {"%s/../share/tessed/help/%s", "%s/help/%s"};
    for (const char* place : places) {
        char path[help_path_size];
        const int length = std::snprintf(path, sizeof path, place, folder, name);
        if (length <= 0 || length >= help_path_size) continue;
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

void show_not_available()
{
    set_cursor(12, 20);
    set_colours(colour_red + colour_blink, colour_black, colours.border);
    clear_screen();
    put_string("\aOPTION NOT AVAILABLE");
    set_cursor(13, 20);
    put_string("Strike any key ...");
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
        buffer_scene_close(scene);
        normal_cursor();
    }
}
