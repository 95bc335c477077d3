// The command loop and its key tables.
#include "editor/command_loop.h"

#include "commands/alt_dispatch.h"
#include "commands/box_grow.h"
#include "commands/box_move.h"
#include "commands/box_toggle.h"
#include "commands/line_style.h"
#include "editor/undo_redo.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_binding.h"
#include "session/key_source.h"
#include "session/screen_keys.h"
#include "session/sounds.h"
#include "session/status_line.h"
#include "session/undo_history.h"

namespace {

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

// Ordinary keys that are not typed into the picture.
constexpr KeyBinding ordinary_keys[] = {
    {8, move_left},        // Backspace
    {9, move_right_edge},  // Tab
    {10, move_next_line},  // Ctrl-Enter
    {13, move_next_line},  // Enter
};

// Extended keys by scan code; the screen keys (F1, F2, F3, F5, F10) and the Alt letters have
// tables of their own.
constexpr KeyBinding extended_keys[] = {
    {scan_tab, move_left_edge},
    {scan_f4, [] { toggle_box(true); }},
    {scan_f6, [] { move_box(true); }},
    {scan_f7, grow_box},
    {scan_f8, [] { move_box(false); }},
    {scan_f9, line_style_prompt},
    {scan_home, move_home},
    {scan_up, move_up},
    {scan_page_up, move_top_right},
    {scan_left, move_left},
    {scan_right, move_right},
    {scan_end, move_bottom_left},
    {scan_down, move_down},
    {scan_page_down, move_bottom_right},
    {scan_insert, toggle_insert},
    {scan_delete, delete_char},
    {scan_ctrl_left, word_left},
    {scan_ctrl_right, word_right},
    {scan_ctrl_end, last_nonblank},
    {scan_ctrl_page_down, move_box_bottom},
    {scan_ctrl_home, first_nonblank},
    {scan_ctrl_page_up, move_box_top},
};

// Shifts the row right by one cell from the cursor's column; the cell at the box's right
// column is overwritten. Each cell keeps its own attribute.
void open_gap(int row, int column)
{
    if (box.right > column)
        video_move_bytes(cell_offset(row, column + 1), cell_offset(row, column),
                         static_cast<uint16_t>((box.right - column) * 2));
}

// A key refused with the bell, and the word for it on the status line, where a bell may go
// unheard.
void refuse(const char* word)
{
    beep();
    status_message(word);
}

// Types k into the picture at (row, column), the cursor noted before the key was taken.
void type_character(uint8_t k, int row, int column)
{
    if (!box_has_cells()) {
        beep();
        return;
    }
    if (row == box.bottom && column == box.right) {
        // The corner: written in place, so the screen never scrolls.
        if (insert_mode) {
            refuse("At the edge");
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
        refuse(column == box.right ? "At the edge" : "Row full");
        return;
    }
    open_gap(row, column);
    set_cursor(row, column);
    put_char(k);
}

void dispatch_extended(uint8_t scan, int argc, char** argv)
{
    if (alt_letter_scan(scan)) {
        alt_command(scan, argc, argv);
        return;
    }
    if (!run_screen_key(scan)) run_binding(extended_keys, scan);
}

// Set only while the loop itself waits for a key, for those who name the commands of a replay.
struct CommandLoopState {
    bool asking = false;
};

CommandLoopState loop_state;

}  // namespace

bool command_loop_asking() { return loop_state.asking; }

void command_pass(int argc, char** argv)
{
    if (is_recording())
        edit_cursor_shape();
    else
        hide_cursor();
    if (!box.box_mode) {
        box.top = 1;
        box.left = 1;
        box.bottom = pc_rows;
        box.right = pc_columns;
    }
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    status_activity(activity_editing);
    loop_state.asking = true;
    const KeyPress press = next_command_key(history_key);
    loop_state.asking = false;
    const KeyBinding* ordinary =
        press.character != 0 ? find_binding(ordinary_keys, press.character) : nullptr;
    const bool typed = press.character != 0 && !ordinary;
    history_key_begins(typed);
    if (typed) {
        type_character(press.character, row, column);
    } else if (ordinary) {
        if (ordinary->handler) ordinary->handler();
    } else if (!(is_recording() && run_history_key(press.scan))) {
        dispatch_extended(press.scan, argc, argv);
    }
    history_key_done(typed, journal_offset());
    if (!key_source.replaying) find_played_steps();
}

void command_loop(int argc, char** argv)
{
    loop_state = CommandLoopState{};
    box.box_mode = false;
    insert_mode = false;
    undo_redo_begins(argc, argv);
    pc_status_routine = publish_status;
    for (;;) command_pass(argc, argv);
}
