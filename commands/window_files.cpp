// Saving and restoring window files. The picture is snapshot before the question is drawn; a
// saved window is read from that snapshot and a restored one laid into it, and putting it back
// at the end also removes the prompt.
#include "commands/window_files.h"

#include <cstdio>

#include "commands/window_number.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/window_file.h"

namespace {

// The picture name: the first argument.
const char* picture_argument(int argc, char** argv) { return argc > 1 ? argv[1] : ""; }

// A message in place of the question, for a few seconds. Nothing in quiet playback.
void notice(const char* text, int seconds)
{
    if (is_quiet_playback()) return;
    prompt_replace(3, window_prompt_columns, notice_colours, text);
    wait_seconds(seconds);
}

// The question whether an existing window file goes: Y or N, in either case, as single keys;
// extended keys pass unnoticed, any other key is asked again.
bool overwrite_confirmed(int number)
{
    char question[format_buffer_size] = {};
    std::snprintf(question, sizeof question, "%cWindow %d exists. Overwrite? (Y/N) ==>", 7, number);
    prompt_replace(3, window_prompt_columns, notice_colours, question);
    for (;;) {
        const KeyPress key = next_key_press();
        if (key.character == 0) continue;
        char letter[2] = {static_cast<char>(key.character), '\0'};
        upper_text(letter);
        if (letter[0] == 'Y' || letter[0] == 'N') {
            prompt_echo(static_cast<uint8_t>(letter[0]));
            return letter[0] == 'Y';
        }
        beep();
        flash_message("Respond with Y or N please!", 2);
    }
}

// Writes the box from image to the window file of number, unless the user keeps the one that
// exists.
void save_to(int number, const char* picture, const ScreenImage& image)
{
    char name[window_file_name_size] = {};
    if (window_file_name(name, sizeof name, picture, number)) {
        if (window_file_exists(name) && !overwrite_confirmed(number)) return;
        if (write_window_file(name, image, box) == write_done) return;
    }
    notice("\aCan't open file", 1);
}

// The stored window is larger than the room from the cursor to the box's lower-right corner.
void report_sizes(int height, int width, int room_rows, int room_columns)
{
    if (is_quiet_playback()) return;
    set_cursor(2, 2);
    draw_frame(1, 1, 3, pc_columns);
    fill_region(1, 1, 3, pc_columns, notice_colours.background);
    beep();
    put_format("Stored window = %dx%d, Available at cursor = %dx%d", height, width, room_rows, room_columns);
    wait_seconds(3);
}

// Lays the window file of number into image with its first cell at (row, column), when it fits.
// Inverted corners give no rows or no columns, and nothing is laid.
void restore_from(int number, const char* picture, ScreenImage& image, int row, int column)
{
    char name[window_file_name_size] = {};
    WindowFile window;
    if (!window_file_name(name, sizeof name, picture, number) || !read_window_file(name, window)) {
        beep();
        notice("\aCan't find that window", 2);
        return;
    }
    const int height = window_height(window);
    const int width = window_width(window);
    const int room_rows = box.bottom - row + 1;
    const int room_columns = box.right - column + 1;
    if (height > room_rows || width > room_columns) {
        report_sizes(height, width, room_rows, room_columns);
        return;
    }
    int at = 0;
    for (int r = row; r < row + height; r++) {
        for (int c = column; c < column + width; c++) {
            image.bytes[cell_offset(r, c)] = window.cells[at++];
            image.bytes[attr_offset(r, c)] = window.cells[at++];
        }
    }
}

}  // namespace

void save_window(int argc, char** argv)
{
    if (!box.box_mode) {
        beep();
        return;
    }
    const char* picture = picture_argument(argc, argv);
    Scene scene;
    scene_open(scene);
    const int number = ask_window_number("Enter Window # to save to (0-99) ===>", picture);
    if (number >= 0) save_to(number, picture, scene.picture);
    scene_close(scene);
}

void restore_window(int argc, char** argv)
{
    const char* picture = picture_argument(argc, argv);
    Scene scene;
    scene_open(scene);
    const int number = ask_window_number("Enter Window # to restore (0-99) ===>", picture);
    if (number >= 0) restore_from(number, picture, scene.picture, scene.row, scene.column);
    scene_close(scene);
}
