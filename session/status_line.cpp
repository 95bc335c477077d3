// The editing state for the status line.
#include "session/status_line.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/picture_guard.h"
#include "session/undo_history.h"

namespace {

struct StatusLineState {
    uint8_t activity = activity_editing;  // a PcActivity
    uint8_t draw_character = 0;
    const char* command = nullptr;
    // The picture's cursor and attribute as the last scene found them.
    uint8_t held_row = 1;
    uint8_t held_column = 1;
    uint8_t held_attribute = 7;
};

StatusLineState status_state;

bool picture_hidden(uint8_t activity) { return activity == activity_prompt || activity == activity_help; }

}  // namespace

void publish_status()
{
    // Into the machine's record, field by field: the run mode and the count of keys played
    // stay as they are.
    PcStatus& status = pc.status;
    status.published = true;
    status.insert = insert_mode;
    status.box_mode = box.box_mode;
    status.box_top = box.top;
    status.box_left = box.left;
    status.box_bottom = box.bottom;
    status.box_right = box.right;
    status.double_line = double_line != 0;
    status.activity = status_state.activity;
    status.draw_character = status_state.draw_character;
    status.name = status_state.command;
    if (picture_hidden(status_state.activity)) {
        status.cursor_row = status_state.held_row;
        status.cursor_column = status_state.held_column;
        status.attribute = status_state.held_attribute;
    } else {
        int row = 0;
        int column = 0;
        get_cursor(row, column);
        status.cursor_row = static_cast<uint8_t>(row);
        status.cursor_column = static_cast<uint8_t>(column);
        status.attribute = colours.attribute;
    }
    status.not_journalled = picture_guard.keys_not_journalled;
    status.read_only = picture_guard.read_only;
    status.history = undo_history.active;
    status.undo_steps = undo_steps();
    status.redo_steps = redo_steps();
}

void status_activity(PcActivity activity, uint8_t draw_character)
{
    status_state.activity = activity;
    status_state.draw_character = draw_character;
}

void status_command(const char* name) { status_state.command = name; }

void status_hold_picture(int row, int column, uint8_t attribute)
{
    // A help screen over a prompt keeps the picture's cursor, not the prompt's.
    if (picture_hidden(status_state.activity)) return;
    status_state.held_row = static_cast<uint8_t>(row);
    status_state.held_column = static_cast<uint8_t>(column);
    status_state.held_attribute = attribute;
}

void status_message(const char* text) { pc_status_message(text); }

void status_line_reset() { status_state = StatusLineState{}; }
