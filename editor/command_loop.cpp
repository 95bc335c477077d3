// The command loop and its key tables.
#include "editor/command_loop.h"

#include "commands/alt_dispatch.h"
#include "commands/box_region.h"
#include "editor/editing_keys.h"
#include "editor/help_screens.h"
#include "editor/key_source.h"
#include "editor/prompt_input.h"
#include "editor/status_report.h"
#include "screen/screen.h"

bool insert_mode = false;

namespace {

using Handler = void (*)();

void help_main() { show_help_screen("helpscrn"); }
void help_attributes() { show_help_screen("attrscrn"); }
void help_characters() { show_help_screen("charscrn"); }
void help_more() { show_help_screen("helpscr2"); }

// Ctrl-PgDn: straight down to the box's bottom row.
void move_box_bottom()
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    if (box.bottom > row) set_cursor(box.bottom, column);
}

// Ctrl-PgUp: straight up to the box's top row.
void move_box_top()
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    if (box.top < row) set_cursor(box.top, column);
}

struct KeyBinding {
    uint8_t code;
    Handler handler;  // nullptr: the key has no function (yet)
};

// Ordinary keys that are not typed into the picture.
constexpr KeyBinding ordinary_keys[] = {
    {8, move_left},        // Backspace
    {9, move_right_edge},  // Tab
    {10, move_next_line},  // Ctrl-Enter
    {13, move_next_line},  // Enter
};

// Extended keys by scan code; the Alt letters go to the Alt-key dispatcher instead.
constexpr KeyBinding extended_keys[] = {
    {15, move_left_edge},     // Shift-Tab
    {59, help_main},          // F1
    {60, status_report},      // F2
    {61, help_attributes},    // F3
    {62, nullptr},            // F4  box mode on or off
    {63, help_characters},    // F5
    {64, nullptr},            // F6  move the box
    {65, nullptr},            // F7  grow or shrink the box
    {66, nullptr},            // F8  move a copy of the box
    {67, line_style_prompt},  // F9
    {68, help_more},          // F10
    {71, move_home},          // Home
    {72, move_up},            // Up
    {73, move_top_right},     // PgUp
    {75, move_left},          // Left
    {77, move_right},         // Right
    {79, move_bottom_left},   // End
    {80, move_down},          // Down
    {81, move_bottom_right},  // PgDn
    {82, toggle_insert},      // Ins
    {83, delete_char},        // Del
    {115, word_left},         // Ctrl-Left
    {116, word_right},        // Ctrl-Right
    {117, last_nonblank},     // Ctrl-End
    {118, move_box_bottom},   // Ctrl-PgDn
    {119, first_nonblank},    // Ctrl-Home
    {132, move_box_top},      // Ctrl-PgUp
};

bool alt_letter(uint8_t scan)
{
    return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50);
}

// Looks code up in table; true when the table has a row for it (with or without a handler).
template <size_t n>
bool run_binding(const KeyBinding (&table)[n], uint8_t code)
{
    for (const KeyBinding& binding : table) {
        if (binding.code != code) continue;
        if (binding.handler) binding.handler();
        return true;
    }
    return false;
}

// Shifts the row right by one cell from the cursor's column; the cell at the box's right
// column is overwritten. Each cell keeps its own attribute.
void open_gap(int row, int column)
{
    for (int c = box.right; c > column; c--) {
        video_write_byte(cell_offset(row, c), video_read_byte(cell_offset(row, c - 1)));
        video_write_byte(attr_offset(row, c), video_read_byte(attr_offset(row, c - 1)));
    }
}

// Types k into the picture at (row, column), the cursor noted before the key was taken.
void type_character(uint8_t k, int row, int column)
{
    if (row == box.bottom && column == box.right) {
        // The corner: written in place, so the screen never scrolls.
        if (insert_mode) {
            beep();
            return;
        }
        video_write_byte(cell_offset(row, column), k);
        video_write_byte(attr_offset(row, column), colours.attribute);
        set_cursor(box.top, box.left);
        return;
    }
    if (!insert_mode) {
        put_char(k);
        if (box.box_mode && column == box.right) set_cursor(row + 1, box.left);
        return;
    }
    if (column == box.right || read_char_at(row, box.right) != 32) {
        beep();
        return;
    }
    open_gap(row, column);
    set_cursor(row, column);
    put_char(k);
}

void dispatch_extended(uint8_t scan, int argc, char** argv)
{
    if (alt_letter(scan)) {
        alt_command(scan, argc, argv);
        return;
    }
    run_binding(extended_keys, scan);
}

}  // namespace

void command_loop(int argc, char** argv)
{
    box.box_mode = false;
    insert_mode = false;
    for (;;) {
        if (recording)
            edit_cursor_shape();
        else
            hide_cursor();
        if (!box.box_mode) {
            box.top = 1;
            box.left = 1;
            box.bottom = 25;
            box.right = 80;
        }
        int row = 0;
        int column = 0;
        get_cursor(row, column);
        const uint8_t key = next_key();
        if (key == 0)
            dispatch_extended(next_key(), argc, argv);
        else if (!run_binding(ordinary_keys, key))
            type_character(key, row, column);
    }
}

void line_style_prompt()
{
    const ColourState remembered = colours;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    ScreenImage under_prompt;
    if (!quiet_playback) save_screen(under_prompt);
    for (;;) {
        if (!quiet_playback) {
            set_colours(10, 0, remembered.border);
            draw_frame(1, 1, 3, 80);
            fill_region(1, 1, 3, 80, 1);
            set_colours(15, 1, remembered.border);
            set_cursor(2, 2);
            put_string("Enter 1 or 2 line Box mode ==>");
        }
        char answer[answer_size] = {};
        read_answer(answer);
        remove_spaces(answer);
        if (answer[0] == '\0') break;
        if (answer[0] == '1' || answer[0] == '2') {
            select_line_style(answer[0] == '2' ? 1 : 0);
            break;
        }
        if (!quiet_playback) {
            beep();
            flash_message("Enter \"1\" or \"2\" please.", 2);
        }
    }
    if (!quiet_playback) restore_screen(under_prompt);
    set_colours(remembered.foreground, remembered.background, remembered.border);
    set_cursor(row, column);
}
