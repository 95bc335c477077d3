// Move and copy mode.
#include "commands/box_move.h"

#include "commands/box_mode_cells.h"
#include "commands/box_tunes.h"
#include "commands/mode_help.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/key_binding.h"
#include "session/key_source.h"
#include "session/sounds.h"
#include "session/status_line.h"
#include "session/status_report.h"

namespace {

// The mode while it runs: set up afresh by every F6 or F8.
struct MoveMode {
    // True for F6, false for F8.
    bool move = true;  // else copy
    int row = 1;       // the cursor, which travels with the box
    int column = 1;
    // The picture as the mode began. In move mode the box and its ring are blanked in it; in copy
    // mode they stay, so the original reappears strip by strip as the copy moves away.
    ScreenImage background;
};

// The one instance, filled in by move_box and cleared by box_move_reset.
MoveMode mode;

// Where the box and its ring have moved: the cursor along, and the colours again.
void moved(int rows, int columns)
{
    // Each step checks the edge before calling here, so the uint8_t casts never wrap.
    box.top = static_cast<uint8_t>(box.top + rows);
    box.bottom = static_cast<uint8_t>(box.bottom + rows);
    box.left = static_cast<uint8_t>(box.left + columns);
    box.right = static_cast<uint8_t>(box.right + columns);
    mode.row += rows;
    mode.column += columns;
    set_cursor(mode.row, mode.column);
    // The current colours are set again after each step's direct writes to display memory.
    set_colours(colours.foreground, colours.background, colours.border);
}

void step_up()
{
    // The ring's top row is already row 1, so there is no room above.
    if (box.top - 1 == 1) {
        bump();
        return;
    }
    // Runs from the top downwards so each source row is read before it is overwritten. With top 5
    // and bottom 8, rows 4 to 9 land on rows 3 to 8, and row 9 then takes the background.
    for (int row = box.top - 2; row <= box.bottom; row++) copy_row(row + 1, row, box.left - 1, box.right + 1);
    show_row(mode.background, box.bottom + 1, box.left - 1, box.right + 1);
    moved(-1, 0);
}

void step_down()
{
    if (box.bottom + 1 == pc_rows) {
        bump();
        return;
    }
    // Runs from the bottom upwards, the mirror of step_up, so that no row is overwritten before it
    // has been copied.
    for (int row = box.bottom + 2; row >= box.top; row--) copy_row(row - 1, row, box.left - 1, box.right + 1);
    show_row(mode.background, box.top - 1, box.left - 1, box.right + 1);
    moved(1, 0);
}

void step_left()
{
    if (box.left - 1 == 1) {
        bump();
        return;
    }
    // The old right ring column, now uncovered, takes its cells from the background.
    shift_columns(box.top - 1, box.bottom + 1, box.left - 1, box.right + 1, -1);
    show_column(mode.background, box.right + 1, box.top - 1, box.bottom + 1);
    moved(0, -1);
}

void step_right()
{
    if (box.right + 1 == pc_columns) {
        bump();
        return;
    }
    shift_columns(box.top - 1, box.bottom + 1, box.left - 1, box.right + 1, 1);
    show_column(mode.background, box.left - 1, box.top - 1, box.bottom + 1);
    moved(0, 1);
}

void move_help()
{
    constexpr HelpMessage move_messages[] = {
        {"You are in MOVE BOX mode.", 3},
        {"Use cursor keys to move box, hit F6 when done to end the move.", 5},
    };
    constexpr HelpMessage copy_messages[] = {
        {"You are in COPY BOX mode.", 3},
        {"Use cursor keys to move the copy, hit F8 when done to end the copy.", 5},
    };
    if (mode.move)
        flash_help(move_messages);
    else
        flash_help(copy_messages);
}

// Only these extended keys act in the mode; F6 or F8 is caught before run_binding.
constexpr KeyBinding move_keys[] = {
    {scan_f1, move_help},   {scan_f2, status_report}, {scan_up, step_up},
    {scan_down, step_down}, {scan_left, step_left},   {scan_right, step_right},
};

}  // namespace

void move_box(bool move)
{
    // The ring must fit on the screen, or the steps would write outside it.
    if (!box.box_mode || !ring_on_screen()) {
        beep();
        return;
    }
    mode.move = move;
    get_cursor(mode.row, mode.column);
    take_background(mode.background);
    // Copy mode plays each tune twice, which tells it apart from move mode by ear.
    const int times = move ? 1 : 2;
    if (move)
        blank_image_cells(mode.background, box.top - 1, box.left - 1, box.bottom + 1, box.right + 1,
                          colours.attribute);
    play_tune(move_start_tune, times);
    const uint8_t end_key = move ? scan_f6 : scan_f8;
    for (;;) {
        status_activity(move ? activity_move : activity_copy);
        const KeyPress key = next_key_press();
        // Keys that carry a character are skipped; only extended keys, with character 0, reach the
        // bindings.
        if (key.character != 0) continue;
        if (key.scan == end_key) break;
        run_binding(move_keys, key.scan);
    }
    play_tune(move_end_tune, times);
}

void box_move_reset() { mode = MoveMode{}; }
