// The cursor movement and editing keys. Every handler reads the cursor from the BIOS on entry
// and works inside the box, which is the whole screen while box mode is off.
#include "session/editing_keys.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"

bool insert_mode = false;

namespace {

struct Position {
    int row = 1;
    int column = 1;
};

Position cursor_now()
{
    Position at;
    get_cursor(at.row, at.column);
    return at;
}

bool blank_at(int row, int column) { return read_char_at(row, column) == 32; }

}  // namespace

void move_left()
{
    if (!box_has_cells()) return;
    const Position at = cursor_now();
    if (at.column > box.left)
        set_cursor(at.row, at.column - 1);
    else if (at.row == box.top)
        set_cursor(box.bottom, box.right);
    else
        set_cursor(at.row - 1, box.right);
}

void move_right()
{
    if (!box_has_cells()) return;
    const Position at = cursor_now();
    if (at.column < box.right)
        set_cursor(at.row, at.column + 1);
    else if (at.row == box.bottom)
        set_cursor(box.top, box.left);
    else
        set_cursor(at.row + 1, box.left);
}

void move_up()
{
    if (!box_has_cells()) return;
    const Position at = cursor_now();
    set_cursor(at.row == box.top ? box.bottom : at.row - 1, at.column);
}

void move_down()
{
    if (!box_has_cells()) return;
    const Position at = cursor_now();
    set_cursor(at.row == box.bottom ? box.top : at.row + 1, at.column);
}

void move_home() { set_cursor(box.top, box.left); }

void move_top_right() { set_cursor(box.top, box.right); }

void move_bottom_left() { set_cursor(box.bottom, box.left); }

void move_bottom_right() { set_cursor(box.bottom, box.right); }

void move_next_line()
{
    if (!box_has_cells()) return;
    const Position at = cursor_now();
    if (at.row == box.bottom)
        set_cursor(box.top, box.left);
    else
        set_cursor(at.row + 1, box.left);
}

void move_right_edge() { set_cursor(cursor_now().row, box.right); }

void move_left_edge() { set_cursor(cursor_now().row, box.left); }

void toggle_insert() { insert_mode = !insert_mode; }

// Closes up the row from the cursor to the box's right column; the cell there turns blank.
void delete_char()
{
    const Position at = cursor_now();
    for (int c = at.column; c < box.right; c++) {
        synced_write_byte(attr_offset(at.row, c), synced_read_byte(attr_offset(at.row, c + 1)));
        synced_write_byte(cell_offset(at.row, c), synced_read_byte(cell_offset(at.row, c + 1)));
    }
    synced_write_byte(attr_offset(at.row, box.right), colours.attribute);
    synced_write_byte(cell_offset(at.row, box.right), 32);
    set_colours(colours.foreground, colours.background, colours.border);
    set_cursor(at.row, at.column);
    normal_cursor();
}

// A character standing only in the right column is not found.
void first_nonblank()
{
    const Position at = cursor_now();
    int c = box.left;
    while (c < box.right && blank_at(at.row, c)) c++;
    if (c < box.right) set_cursor(at.row, c);
}

// A character standing only in the left column is not found.
void last_nonblank()
{
    const Position at = cursor_now();
    int c = box.right;
    while (c > box.left && blank_at(at.row, c)) c--;
    if (c > box.left) set_cursor(at.row, c);
}

// To the first character of the previous word; nothing when the scan comes down to the left
// column.
void word_left()
{
    const Position at = cursor_now();
    const int left = box.left;
    hide_cursor();
    int c = at.column;
    while (c > left && !blank_at(at.row, c)) c--;
    while (c > left && blank_at(at.row, c)) c--;
    if (c > left) {
        for (;;) {
            if (blank_at(at.row, c)) {
                set_cursor(at.row, c + 1);
                break;
            }
            if (c == left) {
                set_cursor(at.row, left);
                break;
            }
            c--;
        }
    }
    normal_cursor();
}

// To the first character of the next word, up to and including the right column.
void word_right()
{
    const Position at = cursor_now();
    const int right = box.right;
    hide_cursor();
    int c = at.column;
    while (c < right && !blank_at(at.row, c)) c++;
    if (c < right) {
        for (; c <= right; c++) {
            if (!blank_at(at.row, c)) {
                set_cursor(at.row, c);
                break;
            }
        }
    }
    normal_cursor();
}

// Tall cursor in insert mode, the normal one otherwise, in the scan lines of the display type.
void edit_cursor_shape()
{
    if (read_equipment() == 2)
        bios_set_cursor_shape(insert_mode ? 3 : 6, 7);
    else
        bios_set_cursor_shape(insert_mode ? 9 : 12, 13);
}
