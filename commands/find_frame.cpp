// The frame search.
#include "commands/find_frame.h"

#include "screen/screen.h"
#include "session/box_region.h"

namespace {

struct Cell {
    int row;
    int column;
};

// The character counts as the piece: it is one of the piece's four characters.
bool counts_as(const uint8_t (&piece)[4], uint8_t character)
{
    for (uint8_t c : piece)
        if (c == character) return true;
    return false;
}

// One side of the frame: from at, over at most count cells in the direction of step, while
// the cells count as line, until one counts as corner. True with at on the corner; false when
// the walk meets anything else or leaves the box.
bool walk_side(Cell& at, Cell step, int count, const uint8_t (&corner)[4], const uint8_t (&line)[4])
{
    for (int i = 0; i < count; i++, at.row += step.row, at.column += step.column) {
        const uint8_t character = buf_char_at(at.row, at.column);
        if (counts_as(corner, character)) return true;
        if (!counts_as(line, character)) return false;
    }
    return false;
}

}  // namespace

bool find_frame(bool snapshot)
{
    if (snapshot) save_screen(screen_buffer);
    Cell upper_left{};
    get_cursor(upper_left.row, upper_left.column);
    const FrameChars& f = frame_chars;

    // The left side: the first vertical line at or left of the cursor.
    while (upper_left.column >= box.left &&
           !counts_as(f.vertical, buf_char_at(upper_left.row, upper_left.column)))
        upper_left.column--;
    if (upper_left.column < box.left) return false;

    if (!walk_side(upper_left, {-1, 0}, upper_left.row - box.top + 1, f.upper_left, f.vertical)) return false;
    Cell upper_right{upper_left.row, upper_left.column + 1};
    if (!walk_side(upper_right, {0, 1}, box.right - upper_left.column, f.upper_right, f.horizontal))
        return false;
    Cell lower_right{upper_right.row + 1, upper_right.column};
    if (!walk_side(lower_right, {1, 0}, box.bottom - upper_right.row, f.lower_right, f.vertical))
        return false;
    Cell lower_left{lower_right.row, lower_right.column - 1};
    if (!walk_side(lower_left, {0, -1}, lower_left.column - upper_left.column + 1, f.lower_left,
                   f.horizontal))
        return false;
    // Back up the side the bottom ended on, which must close at an upper-left corner.
    Cell closing{lower_left.row - 1, lower_left.column};
    if (!walk_side(closing, {-1, 0}, closing.row - upper_left.row + 1, f.upper_left, f.vertical))
        return false;

    box.top = static_cast<uint8_t>(upper_left.row + 1);
    box.left = static_cast<uint8_t>(upper_left.column + 1);
    box.bottom = static_cast<uint8_t>(lower_right.row - 1);
    box.right = static_cast<uint8_t>(upper_right.column - 1);
    return true;
}
