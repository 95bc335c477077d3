// Alt-P: paint and draw mode. Everything goes straight to the display, cell by cell, as the
// cursor moves; the user's line style is put back when the mode ends.
#include "commands/paint_draw.h"

#include <cctype>
#include <cstdio>

#include "commands/line_joins.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_binding.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/screen_keys.h"
#include "session/sounds.h"

namespace {

// The drawing characters that start self-joining lines: the upper-left corners of the styles.
constexpr uint8_t single_corner = 0xDA;
constexpr uint8_t double_corner = 0xC9;

enum Direction { no_direction, going_up, going_left, going_right, going_down };

// The state of one Alt-P, from its mode question to its end.
struct PaintDraw {
    bool painting = true;
    const char* mode_name = "PAINT";
    uint8_t draw_character = 0;
    int special_style = -1;  // -1 none, else the style of the self-joining lines (0 single, 1 double)
    Direction last_direction = no_direction;
    bool moved = false;  // the key was an arrow that leaves a trail
    bool ending = false;
};

PaintDraw drawing;

// A row-1 message with the mode name in it.
void flash_mode_message(const char* format, int seconds)
{
    char text[96] = {};
    std::snprintf(text, sizeof text, format, drawing.mode_name, drawing.mode_name);
    flash_message(text, seconds);
}

// The mode question; false when Enter cancels it.
bool ask_mode()
{
    prompt_box(4);
    prompt_line(2, "Enter (P)aint or (D)raw mode (P/D) ==>");
    for (;;) {
        const KeyPress key = next_key_press();
        if (key.character == 0) continue;
        switch (std::toupper(key.character)) {
        case 13:
            return false;
        case 'P':
            drawing.painting = true;
            drawing.mode_name = "PAINT";
            return true;
        case 'D':
            drawing.painting = false;
            drawing.mode_name = "DRAW";
            return true;
        default:
            beep();
            flash_message("Respond with P or D please!", 2);
        }
    }
}

// The drawing character and its confirmation; false when Enter at the confirmation sends the
// user back to the mode question.
bool ask_draw_character()
{
    for (;;) {
        prompt_box(4);
        prompt_line(3, " NOTE: Character \"\xda\" (218) or \"\xc9\" (201) will enter special drawing mode");
        prompt_line(2, "Draw Character ==> ");
        const KeyPress key = next_key_press();
        if (key.character == 0) {
            if (key.scan == scan_f5) run_screen_key(key.scan);
            continue;
        }
        if (!is_quiet_playback()) {
            put_char(key.character);
            set_cursor(2, 25);
            put_string("Is this correct? (Y/N) ==> ");
        }
        KeyPress answer = next_key_press();
        while (answer.character == 0) answer = next_key_press();
        const int confirmation = std::toupper(answer.character);
        if (confirmation == 13) return false;
        if (confirmation != 'Y') continue;
        drawing.draw_character = key.character;
        if (key.character == single_corner) drawing.special_style = 0;
        if (key.character == double_corner) drawing.special_style = 1;
        return true;
    }
}

// A neighbour connects when it lies inside the box and is a line character of the selected
// style with an arm pointing back at the cell.
bool connects(int row, int column, uint8_t arm)
{
    if (row < box.top || row > box.bottom || column < box.left || column > box.right) return false;
    return (line_arms(read_char_at(row, column)) & arm) != 0;
}

// The cursor's cell gets the character joining its neighbours, or a straight line along the
// way the cursor went when none connects.
void join_cell()
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    uint8_t joined = join_char(connects(row - 1, column, arm_down), connects(row, column - 1, arm_right),
                               connects(row + 1, column, arm_up), connects(row, column + 1, arm_left));
    if (joined == 0)
        joined = drawing.last_direction == going_up || drawing.last_direction == going_down
                     ? frame_chars.vertical[0]
                     : frame_chars.horizontal[0];
    write_char_attr(joined, colours.attribute);
}

// Self-joining lines: the cell the cursor reached, then the cell it came from, which now sees
// the line continue. A move that wrapped around the box came from outside it: no second cell.
void draw_joined()
{
    select_line_style(drawing.special_style);
    join_cell();
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    int from_row = row;
    int from_column = column;
    switch (drawing.last_direction) {
    case going_up:
        from_row++;
        break;
    case going_left:
        from_column++;
        break;
    case going_right:
        from_column--;
        break;
    case going_down:
        from_row--;
        break;
    case no_direction:
        break;
    }
    if (from_row < box.top || from_row > box.bottom || from_column < box.left || from_column > box.right)
        return;
    set_cursor(from_row, from_column);
    join_cell();
    set_cursor(row, column);
}

// What the cell under the cursor takes after an arrow key.
void leave_trail()
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    if (drawing.painting)
        write_char_attr(read_char_at(row, column), colours.attribute);
    else if (drawing.special_style < 0)
        write_char_attr(drawing.draw_character, colours.attribute);
    else
        draw_joined();
}

void step_up()
{
    move_up();
    drawing.last_direction = going_up;
}

void step_left()
{
    move_left();
    drawing.last_direction = going_left;
}

void step_right()
{
    move_right();
    drawing.last_direction = going_right;
}

void step_down()
{
    move_down();
    drawing.last_direction = going_down;
}

void explain_mode()
{
    drawing.moved = false;
    flash_mode_message("You are in %s mode", 2);
    flash_mode_message("User cursor keys to %s with, hold ALT and press P to end %s", 4);
    flash_mode_message("Holding <Shift> while using cursor keys moves cursor but won't %s", 4);
}

void show_status()
{
    drawing.moved = false;
    run_screen_key(scan_f2);
}

void end_mode()
{
    drawing.moved = false;
    drawing.ending = true;
    flash_mode_message("Leaving %s mode", 2);
}

// The digits that the keypad's arrows give with Shift: the cursor moves, nothing is laid.
constexpr KeyBinding keypad_keys[] = {
    {'8', move_up},
    {'4', move_left},
    {'6', move_right},
    {'2', move_down},
};

constexpr KeyBinding mode_keys[] = {
    {scan_up, step_up},      {scan_left, step_left}, {scan_right, step_right}, {scan_down, step_down},
    {scan_f1, explain_mode}, {scan_f2, show_status}, {scan_p, end_mode},
};

void run_mode()
{
    flash_mode_message("You are now in %s mode", 2);
    while (!drawing.ending) {
        drawing.moved = true;
        drawing.last_direction = no_direction;
        const KeyPress key = next_key_press();
        if (key.character != 0) {
            drawing.moved = false;
            run_binding(keypad_keys, key.character);
        } else if (!run_binding(mode_keys, key.scan)) {
            drawing.moved = false;
        }
        if (drawing.moved) leave_trail();
    }
}

}  // namespace

void paint_draw(int, char**)
{
    drawing = PaintDraw{};
    const uint8_t user_style = double_line;
    Scene scene;
    scene_open(scene);
    bool chosen = false;
    while (!chosen) {
        if (!ask_mode()) break;
        chosen = drawing.painting || ask_draw_character();
    }
    scene_close(scene);
    if (chosen) run_mode();
    double_line = user_style;
    select_line_style(user_style);
}
