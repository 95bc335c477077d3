// Alt-O: overlay a file. The overlay is composed in the screen buffer: a picture file's cells,
// or a text file's lines on a blank screen in the current colours.
#include "commands/overlay_file.h"

#include <cctype>
#include <cstdio>

#include "commands/box_cells.h"
#include "pc/dos_files.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"

namespace {

constexpr int overlay_prompt_columns = 60;
constexpr int text_line_size = 100;  // one read of a text line: 99 characters and the zero
constexpr uint8_t end_of_text = 26;  // the DOS end-of-text mark

constexpr char mode_question[] = "Load as (F)oreground, (B)ackground, or (N)ew ===> ";

enum OverlayMode : uint8_t { overlay_foreground = 'F', overlay_background = 'B', overlay_new = 'N' };

// A cell of the overlay, in the screen buffer.
void store_cell(int row, int column, uint8_t character, uint8_t attribute)
{
    cell_character(row, column) = character;
    cell_attribute(row, column) = attribute;
}

void ask(const char* question)
{
    prompt_frame(3, overlay_prompt_columns);
    prompt_line(2, question);
}

void show_cannot_open(const char* name)
{
    if (is_quiet_playback()) return;
    hide_cursor();
    fill_region(1, 1, 3, overlay_prompt_columns, question_colours.background);
    set_cursor(2, 2);
    put_format("Can't open %s%c", name, 7);
    wait_seconds(2);
    normal_cursor();
}

// A text file's lines into the rows of the box, each from column 1 and cut at the box's right
// column; a tab is a space, a line ends at CR, LF or a zero byte, and byte 26 ends the text.
// A line longer than one read goes on in the next row.
void lay_text(std::FILE* file)
{
    for (int row = box.top; row <= box.bottom; row++) {
        char line[text_line_size];
        if (!std::fgets(line, sizeof line, file)) return;
        for (int i = 0; i < box.right; i++) {
            const uint8_t c = static_cast<uint8_t>(line[i]);
            if (c == end_of_text) return;
            if (c == '\0' || c == '\r' || c == '\n') break;
            store_cell(row, i + 1, c == '\t' ? ' ' : c, buffer_colours.attribute);
        }
    }
}

// The mode letter: F, B or N in either case; every other key rings and asks again.
OverlayMode ask_mode()
{
    ask(mode_question);
    for (;;) {
        const KeyPress key = next_key_press();
        const int letter = std::toupper(key.character);
        if (letter == overlay_foreground || letter == overlay_background || letter == overlay_new)
            return static_cast<OverlayMode>(letter);
        beep();
        prompt_line(2, mode_question);
    }
}

// The overlay laid over the box of the picture on the display.
void lay_overlay(OverlayMode mode)
{
    for (int row = box.top; row <= box.bottom; row++) {
        for (int column = box.left; column <= box.right; column++) {
            const uint8_t overlay_character = buf_char_at(row, column);
            if (mode == overlay_background) {
                const uint8_t character = read_char_at(row, column);
                if (character != ' ') store_cell(row, column, character, read_attr_at(row, column));
            } else if (mode == overlay_new || overlay_character != ' ') {
                set_cursor(row, column);
                write_char_attr(overlay_character, buf_attr_at(row, column));
            }
        }
    }
    if (mode == overlay_background) show_screen_buffer();
}

}  // namespace

void overlay_file(int, char**)
{
    Scene scene;
    scene_open(scene);
    save_screen(screen_buffer);
    ask("Overlay Filename ===>");
    char name[answer_size] = {};
    read_answer(name);
    remove_spaces(name);
    if (name[0] == '\0') {
        scene_close(scene);
        return;
    }
    std::FILE* file = dos_open_file(name, open_read);
    if (!file) {
        show_cannot_open(name);
        scene_close(scene);
        return;
    }

    const bool picture = file_length(file) >= picture_cells_bytes;
    PictureColours overlay_colours{scene.colours.foreground, scene.colours.background, scene.colours.border};
    if (picture) {
        const bool with_colours = file_length(file) == picture_file_bytes;
        if (std::fread(screen_buffer.bytes, 1, picture_cells_bytes, file) == picture_cells_bytes &&
            with_colours) {
            uint8_t tail[3] = {};
            if (std::fread(tail, 1, sizeof tail, file) == sizeof tail)
                overlay_colours = {tail[0], tail[1], tail[2]};
        }
    } else {
        restore_screen(scene.picture);
        buf_set_colours(scene.colours.foreground, scene.colours.background, scene.colours.border);
        buf_clear();
        lay_text(file);
    }
    std::fclose(file);

    const OverlayMode mode = ask_mode();
    if (picture && mode == overlay_new && !box.box_mode) {
        buf_set_colours(overlay_colours.foreground, overlay_colours.background, overlay_colours.border);
        set_colours(overlay_colours.foreground, overlay_colours.background, overlay_colours.border);
        show_screen_buffer();
        set_cursor(scene.row, scene.column);
        return;
    }
    restore_screen(scene.picture);
    lay_overlay(mode);
    scene_return(scene);
}
