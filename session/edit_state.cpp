// The editing state captured and put back whole.
#include "session/edit_state.h"

#include <cstring>

#include "screen/screen.h"
#include "session/editing_keys.h"

// The cursor's row and column are taken from pc.cursor, counted from 0. The display is copied from
// display memory, and screen_buffer is copied separately.
void capture_edit_state(EditState& state)
{
    save_screen(state.display);
    state.buffer = screen_buffer;
    state.colours = colours;
    state.buffer_colours = buffer_colours;
    state.buffer_row = buffer_row;
    state.buffer_column = buffer_column;
    state.cursor = pc.cursor;
    state.insert_mode = insert_mode;
    state.box = box;
    state.frame_chars = frame_chars;
    state.double_line = double_line;
}

// The colours go through set_colours with the three saved values instead of a plain copy. The
// cursor's saved 0-based row and column are raised by one for set_cursor, and its shape is not put
// back.
void restore_edit_state(const EditState& state)
{
    restore_screen(state.display);
    screen_buffer = state.buffer;
    set_colours(state.colours.foreground, state.colours.background, state.colours.border);
    buffer_colours = state.buffer_colours;
    buffer_row = state.buffer_row;
    buffer_column = state.buffer_column;
    set_cursor(state.cursor.row + 1, state.cursor.column + 1);
    insert_mode = state.insert_mode;
    box = state.box;
    frame_chars = state.frame_chars;
    double_line = state.double_line;
}

// The saved cells are compared directly with display memory, and the four colour fields one at a
// time.
bool picture_unchanged(const EditState& state)
{
    return std::memcmp(state.display.bytes, pc_display_memory(), sizeof state.display.bytes) == 0 &&
           state.colours.foreground == colours.foreground && state.colours.background == colours.background &&
           state.colours.border == colours.border && state.colours.attribute == colours.attribute;
}

// Only the cursor's row and column are compared, so two states that differ in the cursor's shape
// alone count as the same.
bool same_edit_state(const EditState& a, const EditState& b)
{
    // Records of bytes alone, without padding, compare whole.
    return std::memcmp(a.display.bytes, b.display.bytes, sizeof a.display.bytes) == 0 &&
           std::memcmp(a.buffer.bytes, b.buffer.bytes, sizeof a.buffer.bytes) == 0 &&
           std::memcmp(&a.colours, &b.colours, sizeof a.colours) == 0 &&
           std::memcmp(&a.buffer_colours, &b.buffer_colours, sizeof a.buffer_colours) == 0 &&
           a.buffer_row == b.buffer_row && a.buffer_column == b.buffer_column &&
           a.cursor.row == b.cursor.row && a.cursor.column == b.cursor.column &&
           a.insert_mode == b.insert_mode && std::memcmp(&a.box, &b.box, sizeof a.box) == 0 &&
           std::memcmp(&a.frame_chars, &b.frame_chars, sizeof a.frame_chars) == 0 &&
           a.double_line == b.double_line;
}
