// The direct text writer: immediate wrap at column 80, scroll at the last cell, line feed and
// bell through the console, every other byte a glyph, and the 255-character format buffer.
#include <cstring>
#include <string>

#include "tests/harness.h"

namespace {

// The fixture fills the display with a known pattern, so cells that must stay untouched can be
// compared with pattern_char and pattern_attr. It also sets the colours to give attribute 0x1E.
class ScreenWriter : public PcTest {
protected:
    void SetUp() override
    {
        PcTest::SetUp();
        fill_display_with_pattern();
        set_colours(14, 1, 0);  // attribute 0x1E
    }

    // The display must be the pattern shifted up one row with a blank last row in 0x1E.
    static void expect_scrolled_once()
    {
        // Rows 1 to 23 must hold the pattern from the row below. Row 24 is left for each test to
        // check, since it also holds what the test wrote; only column 1's character and column
        // 40's attribute are sampled.
        for (int row = 1; row <= 23; row++) {
            EXPECT_EQ(cell_char(row, 1), pattern_char(row + 1, 1)) << row;
            EXPECT_EQ(cell_attr(row, 40), pattern_attr(row + 1, 40)) << row;
        }
        for (int column = 1; column <= 80; column++) {
            EXPECT_EQ(cell_char(25, column), ' ');
            EXPECT_EQ(cell_attr(25, column), 0x1E);
        }
    }
};

}  // namespace

TEST_F(ScreenWriter, PutCharWritesInTheCurrentAttributeAndAdvances)
{
    struct Case {
        int row, column, next_row, next_column;
    };
    // The cases include a wrap from column 80 and the last-but-one cell of row 25, which does not
    // scroll.
    const Case cases[] = {
        {1, 1, 1, 2}, {10, 80, 11, 1}, {24, 80, 25, 1}, {25, 79, 25, 80}, {1, 79, 1, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        set_cursor(c.row, c.column);
        put_char('Q');
        EXPECT_EQ(cell_char(c.row, c.column), 'Q');
        EXPECT_EQ(cell_attr(c.row, c.column), 0x1E);
        EXPECT_EQ(cursor_position(), std::make_pair(c.next_row, c.next_column));
    }
    // After the wrap from (10, 80) the cursor is at (11, 1), but that cell still holds the
    // pattern.
    EXPECT_EQ(cell_char(11, 1), pattern_char(11, 1));  // the wrap writes nothing on the next row
}

TEST_F(ScreenWriter, PutCharInTheLastCellScrollsAtOnce)
{
    set_cursor(25, 80);
    put_char('Z');
    EXPECT_EQ(cursor_position(), std::make_pair(25, 1));
    EXPECT_EQ(cell_char(24, 80), 'Z');
    EXPECT_EQ(cell_attr(24, 80), 0x1E);
    // The rest of the old row 25 has moved up to row 24 along with the 'Z'.
    EXPECT_EQ(cell_char(24, 79), pattern_char(25, 79));
    expect_scrolled_once();
}

TEST_F(ScreenWriter, ControlBytesOtherThanLineFeedAndBellAreGlyphs)
{
    // NUL, backspace, tab, carriage return, escape and 255 are each drawn as a glyph and advance
    // the cursor by one cell.
    const uint8_t bytes[] = {0, 8, 9, 13, 27, 255};
    for (uint8_t byte : bytes) {
        SCOPED_TRACE(static_cast<int>(byte));
        set_cursor(5, 30);
        put_char(byte);
        EXPECT_EQ(cell_char(5, 30), byte);
        EXPECT_EQ(cell_attr(5, 30), 0x1E);
        EXPECT_EQ(cursor_position(), std::make_pair(5, 31));
    }
    // None of these bytes reached the console.
    EXPECT_EQ(console_text(), "");
}

TEST_F(ScreenWriter, LineFeedGoesThroughTheConsoleToTheNextRow)
{
    set_cursor(5, 30);
    // A line feed moves the cursor to column 1 of the next row and draws nothing at either cell.
    put_char(10);
    EXPECT_EQ(cursor_position(), std::make_pair(6, 1));
    EXPECT_EQ(cell_char(5, 30), pattern_char(5, 30));
    EXPECT_EQ(cell_char(6, 1), pattern_char(6, 1));
    EXPECT_EQ(console_text(), "\n");
}

TEST_F(ScreenWriter, LineFeedOnTheLastRowScrollsThroughTheConsole)
{
    set_cursor(25, 44);
    put_char(10);
    EXPECT_EQ(cursor_position(), std::make_pair(25, 1));
    // On the last row the console's line feed scrolls the whole screen and leaves row 25 as
    // spaces.
    for (int row = 1; row <= 24; row++) EXPECT_EQ(cell_char(row, 44), pattern_char(row + 1, 44)) << row;
    EXPECT_EQ(row_text(25), std::string(80, ' '));
}

TEST_F(ScreenWriter, BellRingsAndChangesNothingElse)
{
    // This snapshot proves the bell leaves display memory untouched.
    const PcState before = pc;
    set_cursor(8, 9);
    put_char(7);
    EXPECT_EQ(pc.speaker.bells, 1);
    EXPECT_EQ(cursor_position(), std::make_pair(8, 9));
    EXPECT_EQ(0, std::memcmp(before.colour_memory, pc.colour_memory, pc_screen_bytes));
    EXPECT_EQ(console_text(), "\a");
}

TEST_F(ScreenWriter, PutStringWritesEachCharacterAndNothingForAnEmptyString)
{
    set_cursor(3, 78);
    put_string("");
    EXPECT_EQ(cursor_position(), std::make_pair(3, 78));
    put_string("abcde");
    EXPECT_EQ(row_text(3, 78, 80), "abc");
    // The string wraps after column 80, and cell (4, 3) keeps the pattern.
    EXPECT_EQ(row_text(4, 1, 3), std::string("de") + static_cast<char>(pattern_char(4, 3)));
    EXPECT_EQ(cursor_position(), std::make_pair(4, 3));
}

TEST_F(ScreenWriter, PutFormatFillsTheBellIntoAMessage)
{
    set_cursor(2, 2);
    // The %c fills in byte 7, which rings the bell and takes no cell, so the message starts in
    // column 2 and ends in column 18.
    put_format("%cinvalid character", 7);
    EXPECT_EQ(pc.speaker.bells, 1);
    EXPECT_EQ(row_text(2, 2, 18), "invalid character");
    EXPECT_EQ(cursor_position(), std::make_pair(2, 19));
}

// The formatted text is cut to 255 characters, so the '!' and the last 145 'n's are lost. 255 = 3
// × 80 + 15, which leaves the cursor at (4, 16).
TEST_F(ScreenWriter, PutFormatCutsATextLongerThan255Characters)
{
    const std::string name(400, 'n');
    set_cursor(1, 1);
    put_format("%s!", name.c_str());
    // 255 characters: rows 1-3 and 15 cells of row 4.
    EXPECT_EQ(row_text(1), std::string(80, 'n'));
    EXPECT_EQ(row_text(4, 1, 15), std::string(15, 'n'));
    EXPECT_EQ(cell_char(4, 16), pattern_char(4, 16));
    EXPECT_EQ(cursor_position(), std::make_pair(4, 16));
}
