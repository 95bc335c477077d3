// Grow and shrink mode.
#include "commands/box_grow.h"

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

// The picture as the mode began, with blanks where the frame stood: set up by every F7.
ScreenImage background;

// A new piece of the frame where a grow step opened it, in the attribute of the cell beside
// it on the outside.
void write_piece(int row, int column, uint8_t piece, int beside_row, int beside_column)
{
    // The attribute is read from the beside cell, so the new piece takes the colour of the frame
    // next to it.
    video_write_byte(cell_offset(row, column), piece);
    video_write_byte(attr_offset(row, column), read_attr_at(beside_row, beside_column));
}

// Called after every step that changed the box, to put the session colours in force again.
void changed() { set_colours(colours.foreground, colours.background, colours.border); }

void grow_up()
{
    // box.top - 1 is the frame's top row; with the box's top row at 2 the frame stands on row 1
    // and cannot go higher.
    if (box.top - 1 == 1) {
        bump();
        return;
    }
    const int row = box.top - 1;
    // The frame's top row, corners included, is copied one row up; the row it left shows the
    // background inside the box, and its two ends become vertical pieces in the colour of the
    // frame above them.
    copy_row(row, row - 1, box.left - 1, box.right + 1);
    show_row(background, row, box.left, box.right);
    write_piece(row, box.left - 1, frame_chars.vertical[0], row - 1, box.left - 1);
    write_piece(row, box.right + 1, frame_chars.vertical[0], row - 1, box.right + 1);
    box.top--;
    changed();
}

void grow_down()
{
    // Here the limit is the frame on the last row, pc_rows, where the top's limit is the frame on
    // row 1.
    if (box.bottom + 1 == pc_rows) {
        bump();
        return;
    }
    const int row = box.bottom + 1;
    copy_row(row, row + 1, box.left - 1, box.right + 1);
    show_row(background, row, box.left, box.right);
    write_piece(row, box.left - 1, frame_chars.vertical[0], row + 1, box.left - 1);
    write_piece(row, box.right + 1, frame_chars.vertical[0], row + 1, box.right + 1);
    box.bottom++;
    changed();
}

void grow_left()
{
    if (box.left - 1 == 1) {
        bump();
        return;
    }
    const int column = box.left - 1;
    copy_column(column, column - 1, box.top - 1, box.bottom + 1);
    show_column(background, column, box.top, box.bottom);
    write_piece(box.top - 1, column, frame_chars.horizontal[0], box.top - 1, column - 1);
    write_piece(box.bottom + 1, column, frame_chars.horizontal[0], box.bottom + 1, column - 1);
    box.left--;
    changed();
}

void grow_right()
{
    if (box.right + 1 == pc_columns) {
        bump();
        return;
    }
    const int column = box.right + 1;
    copy_column(column, column + 1, box.top - 1, box.bottom + 1);
    show_column(background, column, box.top, box.bottom);
    write_piece(box.top - 1, column, frame_chars.horizontal[0], box.top - 1, column + 1);
    write_piece(box.bottom + 1, column, frame_chars.horizontal[0], box.bottom + 1, column + 1);
    box.right++;
    changed();
}

// The shrink steps stop at one row and one column; a box that has none (a frame two rows high
// or two columns wide) cannot shrink that way at all.
void shrink_from_below()
{
    // A box of one row cannot shrink upward or downward.
    if (box.bottom <= box.top) {
        bump();
        return;
    }
    // The bottom frame row is copied one row up over the box's bottom row, and the row it left is
    // restored from the background across its full width, frame columns included.
    const int row = box.bottom + 1;
    copy_row(row, row - 1, box.left - 1, box.right + 1);
    show_row(background, row, box.left - 1, box.right + 1);
    box.bottom--;
    changed();
}

void shrink_from_above()
{
    if (box.bottom <= box.top) {
        bump();
        return;
    }
    const int row = box.top - 1;
    copy_row(row, row + 1, box.left - 1, box.right + 1);
    show_row(background, row, box.left - 1, box.right + 1);
    box.top++;
    changed();
}

void shrink_from_right()
{
    if (box.right <= box.left) {
        bump();
        return;
    }
    const int column = box.right + 1;
    copy_column(column, column - 1, box.top - 1, box.bottom + 1);
    show_column(background, column, box.top - 1, box.bottom + 1);
    box.right--;
    changed();
}

void shrink_from_left()
{
    if (box.right <= box.left) {
        bump();
        return;
    }
    const int column = box.left - 1;
    copy_column(column, column + 1, box.top - 1, box.bottom + 1);
    show_column(background, column, box.top - 1, box.bottom + 1);
    box.left++;
    changed();
}

void grow_help()
{
    constexpr HelpMessage messages[] = {
        {"You are in GROW/SHRINK BOX mode.", 3},
        {"Use cursor keys to grow box, or hold Shift key with cursor keys to shrink box.", 5},
        {"To end, hit F7 (box remains visible), or hit ESC and box disappears.", 5},
        {"You will still be in box mode after pressing F7 or ESC.", 5},
    };
    flash_help(messages);
}

constexpr KeyBinding grow_keys[] = {
    {scan_f1, grow_help},   {scan_f2, status_report}, {scan_up, grow_up},
    {scan_down, grow_down}, {scan_left, grow_left},   {scan_right, grow_right},
};

// The digits the keypad arrows give with Shift, which the main keyboard's digits match.
constexpr KeyBinding shrink_keys[] = {
    {'8', shrink_from_below},
    {'2', shrink_from_above},
    {'4', shrink_from_right},
    {'6', shrink_from_left},
};

}  // namespace

void grow_box()
{
    // Only a box mode whose frame is on screen can grow or shrink; otherwise the key only beeps.
    if (!box.box_mode || !ring_on_screen()) {
        beep();
        return;
    }
    play_tune(grow_start_tune, 2);
    // The background is taken and its ring blanked before any step, so every show_row and
    // show_column puts blanks where the frame stood.
    take_background(background);
    blank_ring(background, colours.attribute);
    for (;;) {
        set_cursor(box.top, box.left);
        status_activity(activity_grow);
        const KeyPress key = next_key_press();
        // A zero character is an extended key: F7 ends the mode with the frame left where it
        // stands, any other goes to the grow bindings.
        if (key.character == 0) {
            if (key.scan == scan_f7) {
                play_tune(grow_end_tune, 2);
                return;
            }
            run_binding(grow_keys, key.scan);
        } else if (key.character == key_escape) {
            // Escape puts the ring's cells back from the background, which removes the frame, and
            // plays the end tune with 4 in place of F7's 2.
            show_ring(background);
            set_colours(colours.foreground, colours.background, colours.border);
            play_tune(grow_end_tune, 4);
            return;
        } else {
            // Every other character is looked up among the shrink digits.
            run_binding(shrink_keys, key.character);
        }
    }
}
