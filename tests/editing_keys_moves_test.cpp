// The cursor movement keys: wrapping at the edges of the full screen and of a box.
#include <string>

#include "editor/command_loop.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "tests/editor_harness.h"

namespace {

using Move = void (*)();

// One movement case: the key function, the box it runs in, and the cursor before and after.
struct MoveCase {
    const char* name;
    Move move;
    int top, left, bottom, right;  // the box
    int row, column;               // cursor before
    int want_row, want_column;
};

// The full-screen cases use the box 1, 1, 25, 80, so they follow the same wrap rules as a box the
// size of the screen.
constexpr MoveCase move_cases[] = {
    {"left wraps to the last cell", move_left, 1, 1, 25, 80, 1, 1, 25, 80},
    {"up wraps to the bottom row", move_up, 1, 1, 25, 80, 1, 1, 25, 1},
    {"right wraps to the first cell", move_right, 1, 1, 25, 80, 25, 80, 1, 1},
    {"down wraps to the top row", move_down, 1, 1, 25, 80, 25, 80, 1, 80},
    {"left in a row", move_left, 1, 1, 25, 80, 7, 25, 7, 24},
    {"right at column 80 goes to the next row", move_right, 1, 1, 25, 80, 10, 80, 11, 1},
    {"enter in the bottom row goes home", move_next_line, 1, 1, 25, 80, 25, 40, 1, 1},
    {"box: left at its left column", move_left, 5, 20, 10, 40, 7, 20, 6, 40},
    {"box: left at its upper-left corner", move_left, 5, 20, 10, 40, 5, 20, 10, 40},
    {"box: right at its right column", move_right, 5, 20, 10, 40, 7, 40, 8, 20},
    {"box: right at its lower-right corner", move_right, 5, 20, 10, 40, 10, 40, 5, 20},
    {"box: up at its top row", move_up, 5, 20, 10, 40, 5, 33, 10, 33},
    {"box: down at its bottom row", move_down, 5, 20, 10, 40, 10, 33, 5, 33},
    {"box: enter in its bottom row", move_next_line, 5, 20, 10, 40, 10, 33, 5, 20},
    {"box: enter in a middle row", move_next_line, 5, 20, 10, 40, 7, 33, 8, 20},
    {"box: tab", move_right_edge, 5, 20, 10, 40, 7, 25, 7, 40},
    {"box: shift-tab", move_left_edge, 5, 20, 10, 40, 7, 25, 7, 20},
    {"box: home", move_home, 5, 20, 10, 40, 7, 25, 5, 20},
    {"box: pgup", move_top_right, 5, 20, 10, 40, 7, 25, 5, 40},
    {"box: end", move_bottom_left, 5, 20, 10, 40, 7, 25, 10, 20},
    {"box: pgdn", move_bottom_right, 5, 20, 10, 40, 7, 25, 10, 40},
};

class MoveTest : public EditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, EndsWhereTheEdgeRulesSay)
{
    const MoveCase& c = GetParam();
    // Box mode is on in every case, including the full-screen ones.
    box = BoxRegion{true, static_cast<uint8_t>(c.top), static_cast<uint8_t>(c.left),
                    static_cast<uint8_t>(c.bottom), static_cast<uint8_t>(c.right)};
    set_cursor(c.row, c.column);
    c.move();
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, c.want_row) << c.name;
    EXPECT_EQ(column, c.want_column) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, MoveTest, ::testing::ValuesIn(move_cases));

class LoopMoveTest : public EditorTest {};

// Backspace (key 8) moves the cursor one column left and leaves the 'x' at column 25 in place.
TEST_F(LoopMoveTest, BackspaceOnlyMovesTheCursor)
{
    set_cursor(7, 25);
    put_char('x');
    set_cursor(7, 25);
    type_key(8);
    EXPECT_EQ(run_command_loop(), -1);
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 24);
    EXPECT_EQ(cell_char(7, 25), 'x');
}

struct PageCase {
    const char* name;
    uint8_t scan;
    int row;
    int want_row;
};

// Box rows 3-10 set while the loop waits for the key.
constexpr PageCase page_cases[] = {
    {"ctrl-pgdn from row 3", 118, 3, 10},
    {"ctrl-pgdn on the bottom row", 118, 10, 10},
    {"ctrl-pgup from row 8", 132, 8, 3},
    {"ctrl-pgup on the top row", 132, 3, 3},
};

class PageMoveTest : public EditorTest, public ::testing::WithParamInterface<PageCase> {};

// The key is queued first, and the box of rows 3-10 is set at a wait before it is read. The page
// moves go to the box's bottom or top row and keep column 30.
TEST_P(PageMoveTest, StaysInTheSameColumn)
{
    const PageCase& c = GetParam();
    set_cursor(c.row, 30);
    type_extended_when_waiting(c.scan);
    type_when_waiting("", [] { box = BoxRegion{true, 3, 20, 10, 40}; });
    EXPECT_EQ(run_command_loop(), -1);
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, c.want_row) << c.name;
    EXPECT_EQ(column, 30) << c.name;
}

INSTANTIATE_TEST_SUITE_P(CtrlPages, PageMoveTest, ::testing::ValuesIn(page_cases));

// Extended key 82 turns insert mode on. After 'a' the callback sees the tall shape 3-7 and queues
// key 82 again, so after 'b' insert mode is off and the shape is back to 6-7.
TEST_F(LoopMoveTest, InsertShowsTheTallCursorFromTheNextKeyOn)
{
    type_extended(82);
    type_text("a");
    type_when_waiting("", [] {
        EXPECT_EQ(pc.cursor.start_line, 3);
        EXPECT_EQ(pc.cursor.end_line, 7);
        type_extended(82);
    });
    type_when_waiting("b");
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_FALSE(insert_mode);
    EXPECT_EQ(pc.cursor.start_line, 6);
    EXPECT_EQ(pc.cursor.end_line, 7);
}

TEST_F(LoopMoveTest, MonochromeCursorShapesUseLinesNineToThirteen)
{
    pc_select_adapter(false);
    reset_equipment();
    insert_mode = true;
    edit_cursor_shape();
    EXPECT_EQ(pc.cursor.start_line, 9);
    EXPECT_EQ(pc.cursor.end_line, 13);
    insert_mode = false;
    edit_cursor_shape();
    EXPECT_EQ(pc.cursor.start_line, 12);
    EXPECT_EQ(pc.cursor.end_line, 13);
}

}  // namespace
