// Alt-O: overlay a file. The overlay is composed in the screen buffer: a picture file's cells,
// or a text file's lines on a blank screen in the current colours.
#include "commands/overlay_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "art/art_import.h"

#include "commands/box_cells.h"
#include "pc/dos_files.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/picture_file.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/undo_history.h"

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

// "Can't open NAME" (or another failure) with the bell, for two seconds.
void show_cannot(const char* what, const char* name)
{
    if (is_quiet_playback()) return;
    hide_cursor();
    fill_region(1, 1, 3, overlay_prompt_columns, question_colours.background);
    set_cursor(2, 2);
    put_format("%s %s%c", what, name, 7);
    wait_seconds(2);
    normal_cursor();
}

// True when the open file ends in a SAUCE record.
bool ends_in_sauce(std::FILE* file, uint32_t length)
{
    uint8_t record[sauce_record_bytes];
    if (length < sizeof record || std::fseek(file, -static_cast<long>(sizeof record), SEEK_END) != 0)
        return false;
    const bool read = std::fread(record, 1, sizeof record, file) == sizeof record;
    std::rewind(file);
    Sauce sauce;
    uint32_t content = 0;
    return read && sauce_read(record, sizeof record, sauce, content);
}

// One of the art scene's files, read from the open file, made a picture in the screen buffer;
// false when it cannot be.
bool import_scene_file(std::FILE* file, const char* name)
{
    const uint32_t length = file_length(file);
    if (length > art_file_max) return false;
    std::vector<uint8_t> bytes(length);
    if (std::fread(bytes.data(), 1, length, file) != length) return false;
    ArtImport art;
    if (art_import(bytes.data(), length, name, {}, art) != ImportResult::imported) return false;
    std::memcpy(screen_buffer.bytes, art.canvas.cells, picture_cells_bytes);
    return true;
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
    std::FILE* file = open_command_input(name);
    if (!file) {
        show_cannot("Can't open", name);
        scene_close(scene);
        return;
    }

    // The art scene's files are laid as the pictures they show, as cells of 4000 bytes or more
    // would be laid raw; every other file as a picture or text by its length.
    const bool scene_file =
        art_format_of_name(name) != ArtFormat::none || ends_in_sauce(file, file_length(file));
    const bool picture = scene_file || file_length(file) >= picture_cells_bytes;
    PictureColours overlay_colours{scene.colours.foreground, scene.colours.background, scene.colours.border};
    if (scene_file) {
        const bool imported = import_scene_file(file, name);
        if (!imported) {
            std::fclose(file);
            show_cannot("Can't import", name);
            scene_close(scene);
            return;
        }
    } else if (picture) {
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
