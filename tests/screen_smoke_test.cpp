// First checks of the screen library on the headless PC.
#include "tests/harness.h"

using ScreenSmoke = PcTest;

// A character in column 80 moves the cursor to column 1 of the next row. A character in the last
// cell scrolls the screen up at once, so 'Z' ends on row 24 and the 'A' from row 10 ends on row 9.
TEST_F(ScreenSmoke, PutCharWrapsAtColumn80AndScrollsAtTheLastCell)
{
    set_colours(7, 0, 0);
    set_cursor(10, 80);
    put_char('A');
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 11);
    EXPECT_EQ(column, 1);

    set_cursor(1, 1);
    put_char('T');
    set_cursor(25, 80);
    put_char('Z');
    get_cursor(row, column);
    EXPECT_EQ(row, 25);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(cell_char(24, 80), 'Z');
    EXPECT_EQ(cell_char(9, 80), 'A');
}

TEST_F(ScreenSmoke, WaitSecondsCostsNoRealTime)
{
    const uint64_t before = pc.now_us;
    wait_seconds(2);
    EXPECT_GE(pc.now_us - before, 1000000u);
    // The start may fall in mid-second and the clock is read only on ticks, so the wait lies
    // between 1 s and 2 s plus one tick.
    EXPECT_LE(pc.now_us - before, 2000000u + 55000u);  // observed at tick boundaries
}
