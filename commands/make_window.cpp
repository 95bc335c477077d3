// Making a window with the cursor.
#include "commands/make_window.h"

#include "commands/box_toggle.h"
#include "commands/mode_help.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_binding.h"
#include "session/key_source.h"
#include "session/sounds.h"
#include "session/status_report.h"

namespace {

constexpr HelpMessage make_help_messages[] = {
    {"You are in MAKE WINDOW mode.", 3},
    {"Use cursor keys, <ALT-F4> or <CTRL-F6> to <CTRL-F10> to select lower rt corner", 4},
    {"Hit ENTER when the cursor is at the desired location for lower right corner", 4},
    {"Hit ESC to cancel MAKE WINDOW", 2},
};

constexpr HelpMessage temp_help_messages[] = {
    {"You are defining a TEMPORARY WORK WINDOW.", 3},
    {"Use cursor keys, <ALT-F4> or <CTRL-F6> to <CTRL-F10> to select lower rt corner", 4},
    {"Hit ENTER when the cursor is at the desired location for lower right corner", 4},
    {"You will automatically be in WINDOW MODE when done.", 4},
    {"Hit ESC to cancel defining a temporary work window", 2},
};

// The corner is being chosen for a temporary work window, so F1 gives that help.
bool temporary = false;

void corner_help()
{
    if (temporary)
        flash_help(temp_help_messages);
    else
        flash_help(make_help_messages);
}

// The help names Alt-F4 and Ctrl-F6 to Ctrl-F10 beside the arrows; they are taken and do
// nothing.
constexpr uint8_t scan_alt_f4 = scan_alt_f1 + 3;
constexpr uint8_t scan_ctrl_f6 = scan_ctrl_f1 + 5;
constexpr uint8_t scan_ctrl_f10 = scan_ctrl_f1 + 9;

// The arrows steer the cursor as in the editor, inside the box.
constexpr KeyBinding corner_keys[] = {
    {scan_f1, corner_help},      {scan_f2, status_report},    {scan_up, move_up},
    {scan_left, move_left},      {scan_right, move_right},    {scan_down, move_down},
    {scan_alt_f4, nullptr},      {scan_ctrl_f6, nullptr},     {scan_ctrl_f6 + 1, nullptr},
    {scan_ctrl_f6 + 2, nullptr}, {scan_ctrl_f6 + 3, nullptr}, {scan_ctrl_f10, nullptr},
};

// Takes keys until Enter with the cursor below and to the right of (row, column), giving the
// cursor as the lower-right corner, or until ESC (false). Enter elsewhere beeps.
bool choose_corner(int row, int column, int& corner_row, int& corner_column)
{
    for (;;) {
        const KeyPress key = next_key_press();
        if (key.character == 0) {
            run_binding(corner_keys, key.scan);
        } else if (key.character == key_escape) {
            return false;
        } else if (key.character == key_enter) {
            get_cursor(corner_row, corner_column);
            if (column < corner_column && row < corner_row) return true;
            beep();
        }
    }
}

}  // namespace

void make_window(int, char**)
{
    const ColourState remembered = colours;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    if (row == box.bottom || column == box.right) {
        box.box_mode = false;
        return;
    }
    save_screen(screen_buffer);
    // The corner mark, after which the cursor stands one column right of it.
    if (is_quiet_playback())
        set_cursor(row, column + 1);
    else
        put_char(frame_chars.upper_left[0]);
    buf_set_cursor(row, column);
    buf_set_colours(remembered.foreground, remembered.background, remembered.border);
    temporary = false;
    int corner_row = 0;
    int corner_column = 0;
    if (choose_corner(row, column, corner_row, corner_column))
        buf_draw_frame(row, column, corner_row, corner_column);
    show_screen_buffer();
    set_cursor(row, column);
    set_colours(remembered.foreground, remembered.background, remembered.border);
    box.box_mode = false;
}

void temp_window(int, char**)
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    if (box.box_mode || row == box.bottom || column == box.right) {
        beep();
        return;
    }
    save_screen(screen_buffer);
    ScreenImage clean;
    buf_save(clean);
    // The corner mark: on the display, or only in the screen buffer in quiet playback.
    if (is_quiet_playback()) {
        buf_set_cursor(row, column);
        buf_put_char(frame_chars.upper_left[0]);
    } else {
        put_char(frame_chars.upper_left[0]);
    }
    buf_set_cursor(row, column);
    set_cursor(row, column);
    const ColourState remembered = colours;
    buf_set_colours(remembered.foreground, remembered.background, remembered.border);
    temporary = true;
    int corner_row = 0;
    int corner_column = 0;
    if (!choose_corner(row, column, corner_row, corner_column)) {
        restore_screen(clean);
        set_cursor(row, column);
        return;
    }
    buf_draw_frame(row, column, corner_row, corner_column);
    buf_set_cursor(row + 1, column + 1);
    // The frame shown for a second and found as a box would be; in quiet playback it is found in
    // the screen buffer without being shown.
    if (is_quiet_playback()) {
        set_cursor(row + 1, column + 1);
        toggle_box(false);
    } else {
        show_screen_buffer();
        set_colours(remembered.foreground, remembered.background, remembered.border);
        wait_seconds(1);
        toggle_box(true);
    }
    restore_screen(clean);
    set_colours(remembered.foreground, remembered.background, remembered.border);
    set_cursor(box.top, box.left);
}
