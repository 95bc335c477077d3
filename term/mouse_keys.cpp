// Clicks and drags as the cursor keys that the editor's loops take.
#include "term/mouse_keys.h"

#include "pc/scan_codes.h"

namespace {

struct Box {
    int top, left, bottom, right;  // 1-based, inclusive
};

struct Cell {
    int row, column;
};

// The cursor steps of the command loop's keys (their wraps at the box's edges included).
Cell step_up(const Box& box, Cell at) { return {at.row == box.top ? box.bottom : at.row - 1, at.column}; }
// Wraps from the bottom row to the top one in the same column; step_up wraps the other way.
Cell step_down(const Box& box, Cell at) { return {at.row == box.bottom ? box.top : at.row + 1, at.column}; }
// Left from the box's left edge goes to the right column of the row above, and from the top-left
// corner to the bottom-right one, so Left stepped over and over visits every cell in turn.
Cell step_left(const Box& box, Cell at)
{
    if (at.column > box.left) return {at.row, at.column - 1};
    return {at.row == box.top ? box.bottom : at.row - 1, box.right};
}
Cell step_right(const Box& box, Cell at)
{
    if (at.column < box.right) return {at.row, at.column + 1};
    return {at.row == box.bottom ? box.top : at.row + 1, box.left};
}
// Home, PgUp, End and PgDn ignore the cursor and jump to the box's top-left, top-right,
// bottom-left and bottom-right corners.
Cell step_home(const Box& box, Cell) { return {box.top, box.left}; }
Cell step_page_up(const Box& box, Cell) { return {box.top, box.right}; }
Cell step_end(const Box& box, Cell) { return {box.bottom, box.left}; }
Cell step_page_down(const Box& box, Cell) { return {box.bottom, box.right}; }

struct KeyStep {
    PcKey key;
    Cell (*step)(const Box&, Cell);
};

// In order of preference where paths are equally short.
constexpr KeyStep arrow_steps[] = {
    {{0, scan_up}, step_up},
    {{0, scan_down}, step_down},
    {{0, scan_left}, step_left},
    {{0, scan_right}, step_right},
};
// Order matters: when two paths are equally short, the breadth-first search keeps the one whose
// first differing key comes earlier here.
constexpr KeyStep loop_steps[] = {
    {{0, scan_up}, step_up},       {{0, scan_down}, step_down},           {{0, scan_left}, step_left},
    {{0, scan_right}, step_right}, {{0, scan_home}, step_home},           {{0, scan_page_up}, step_page_up},
    {{0, scan_end}, step_end},     {{0, scan_page_down}, step_page_down},
};
// What Shift with the arrows gives: the keypad digits, which paint and draw mode take as moves
// without a trail.
constexpr KeyStep keypad_steps[] = {
    {{'8', scan_up}, step_up},
    {{'2', scan_down}, step_down},
    {{'4', scan_left}, step_left},
    {{'6', scan_right}, step_right},
};

// The fewest keys of steps from from to to inside box, found breadth first over the box's cells.
template <int count>
int shortest_keys(const KeyStep (&steps)[count], const Box& box, Cell from, Cell to, PcKey* keys)
{
    // Cells are numbered row by row from the box's top-left, so index and the cell rebuilt from it
    // at the head of the queue are inverses.
    const int width = box.right - box.left + 1;
    const int cells = width * (box.bottom - box.top + 1);
    auto index = [&](Cell cell) { return (cell.row - box.top) * width + (cell.column - box.left); };
    // These arrays are sized for the whole screen, which assumes the box lies on it.
    int came_from[pc_cells];
    uint8_t by_step[pc_cells];
    int queue[pc_cells];
    for (int i = 0; i < cells; i++) came_from[i] = -1;
    const int start = index(from);
    const int goal = index(to);
    // The start cell points to itself: this marks it as visited and stops the walk back.
    came_from[start] = start;
    int head = 0;
    int tail = 0;
    queue[tail++] = start;
    // The search stops once the goal is reached. Step_right alone visits every cell, so the goal
    // is always reached. For example, in the full 25x80 screen from (1,1) to (25,80), Left wraps
    // there in one key and loop_steps' PgDn also takes one; Left is tried first and so is kept.
    while (head < tail && came_from[goal] < 0) {
        const int at = queue[head++];
        const Cell cell{box.top + at / width, box.left + at % width};
        for (int s = 0; s < count; s++) {
            const int next = index(steps[s].step(box, cell));
            if (came_from[next] >= 0) continue;
            came_from[next] = at;
            by_step[next] = static_cast<uint8_t>(s);
            queue[tail++] = next;
        }
    }
    // The first walk back only counts the keys. The second writes them from the end, so keys[0] is
    // the first key to send. From equal to to gives 0 keys.
    int length = 0;
    for (int at = goal; at != start; at = came_from[at]) length++;
    int written = length;
    for (int at = goal; at != start; at = came_from[at]) keys[--written] = steps[by_step[at]].key;
    return length;
}

// Arrows (or keypad digits) along a straight path from from to to, each step on the axis that
// keeps the path nearest the line between them.
int path_keys(Cell from, Cell to, bool keypad, PcKey* keys)
{
    const int rows = to.row > from.row ? to.row - from.row : from.row - to.row;
    const int columns = to.column > from.column ? to.column - from.column : from.column - to.column;
    const KeyStep* steps = keypad ? keypad_steps : arrow_steps;
    // arrow_steps and keypad_steps share the order up, down, left, right, so indices 0 to 3 pick
    // the same direction in either table.
    const PcKey vertical = steps[to.row > from.row ? 1 : 0].key;
    const PcKey horizontal = steps[to.column > from.column ? 3 : 2].key;
    int done_rows = 0;
    int done_columns = 0;
    int length = 0;
    while (done_rows < rows || done_columns < columns) {
        // A column step is taken when the next column's midpoint comes before the next row's on
        // the line. For 1 row and 2 columns this gives Right, Down, Right. The path always has
        // rows + columns keys.
        const bool across =
            done_rows == rows ||
            (done_columns < columns && (2 * done_columns + 1) * rows < (2 * done_rows + 1) * columns);
        if (across) {
            keys[length++] = horizontal;
            done_columns++;
        } else {
            keys[length++] = vertical;
            done_rows++;
        }
    }
    return length;
}

bool inside(const Box& box, Cell cell)
{
    return cell.row >= box.top && cell.row <= box.bottom && cell.column >= box.left &&
           cell.column <= box.right;
}

Cell clamped(const Box& box, Cell cell)
{
    if (cell.row < box.top) cell.row = box.top;
    if (cell.row > box.bottom) cell.row = box.bottom;
    if (cell.column < box.left) cell.column = box.left;
    if (cell.column > box.right) cell.column = box.right;
    return cell;
}

// The box the cursor keys wrap in: the whole screen outside box mode.
Box box_of(const PcStatus& status)
{
    // Outside box mode the box is the whole screen, 1-based like the box's own corners.
    if (!status.box_mode) return {1, 1, pc_rows, pc_columns};
    return {status.box_top, status.box_left, status.box_bottom, status.box_right};
}

}  // namespace

int mouse_keys(const MouseReport& report, const PcStatus& status, const PcCursor& cursor, MouseDrag& drag,
               PcKey* keys)
{
    // Any release, whatever the button or mode, ends a drag, so the next drag report is ignored
    // until a new press.
    if (report.action == mouse_release) {
        drag.active = false;
        return 0;
    }
    if (!status.published || status.mode != run_recording || report.button != mouse_left) return 0;
    // Reports are 0-based and cells here are 1-based; the cursor is converted the same way below.
    const Cell cell{report.row + 1, report.column + 1};
    const Box screen{1, 1, pc_rows, pc_columns};
    if (!inside(screen, cell)) return 0;
    const Box box = box_of(status);
    // A frame with no inside makes a box of no cells, where no key leads anywhere.
    if (box.bottom < box.top || box.right < box.left) return 0;
    const Cell at{cursor.row + 1, cursor.column + 1};
    const bool press = report.action == mouse_press;
    switch (status.activity) {
    case activity_editing:
        // The command loop takes clicks only. Both the cursor and the click must lie in the box,
        // or the search would index outside its arrays.
        if (!press || !inside(box, cell) || !inside(box, at)) return 0;
        return shortest_keys(loop_steps, box, at, cell, keys);
    case activity_make_window:
    case activity_temp_window:
    case activity_line_target:
        if (!press || !inside(box, cell) || !inside(box, at)) return 0;
        return shortest_keys(arrow_steps, box, at, cell, keys);
    case activity_paint:
    case activity_draw:
        if (press) {
            if (!inside(box, cell) || !inside(box, at)) return 0;
            // The drag starts at the clicked cell, where the keypad keys are about to leave the
            // cursor.
            drag = MouseDrag{true, cell.row, cell.column};
            return shortest_keys(keypad_steps, box, at, cell, keys);
        } else {
            if (!drag.active) return 0;
            // A pointer dragged past the box's edge moves the path only as far as the edge.
            const Cell to = clamped(box, cell);
            // The path runs from where the previous report's keys led, and drag then moves to its
            // end, so successive drag reports continue one unbroken path.
            const int length = path_keys({drag.row, drag.column}, to, false, keys);
            drag.row = to.row;
            drag.column = to.column;
            return length;
        }
    case activity_move:
    case activity_copy:
    case activity_grow:
        if (press) {
            // A press only records where the drag starts. This cell is not checked against the
            // box, and later drag positions are not clamped to it.
            drag = MouseDrag{true, cell.row, cell.column};
            return 0;
        } else {
            if (!drag.active) return 0;
            const int length = path_keys({drag.row, drag.column}, cell, false, keys);
            drag.row = cell.row;
            drag.column = cell.column;
            return length;
        }
    default:
        return 0;
    }
}
