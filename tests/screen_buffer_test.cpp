// The screen buffer and its writer: deferred wrap, scroll of the buffer, cursor folding, and
// show_screen_buffer, the only routine that reaches the display.
#include <cstring>
#include <string>

#include "tests/harness.h"

namespace {

// Fixture that starts each test with pattern_char in every character byte, so a row that moved can
// be told from one that did not. buf_init leaves every attribute byte at 0x07, and the fill loop
// does not change them.
class ScreenBuffer : public PcTest {
protected:
    void SetUp() override
    {
        PcTest::SetUp();
        buf_init();
        // Rows of distinct letters, so a scroll shows.
        for (int row = 1; row <= 25; row++)
            for (int column = 1; column <= 80; column++)
                screen_buffer.bytes[cell_offset(row, column)] = pattern_char(row, column);
        // Foreground 15 on background 1 gives 0x1F, the attribute that every later blank or write
        // in this fixture is expected to carry.
        buf_set_colours(15, 1, 0);  // attribute 0x1F
    }

    // Checks the state after exactly one scroll: row r holds what row r + 1 held (sampled at
    // column 5), and row 25 is blank in 0x1F. Row 24 and cell (25,1) are left to the callers,
    // because each test puts its own characters there.
    static void expect_scrolled_once()
    {
        for (int row = 1; row <= 23; row++) EXPECT_EQ(buf_char_at(row, 5), pattern_char(row + 1, 5)) << row;
        for (int column = 2; column <= 80; column++) {
            EXPECT_EQ(buf_char_at(25, column), ' ');
            EXPECT_EQ(buf_attr_at(25, column), 0x1F);
        }
    }
};

}  // namespace

TEST_F(ScreenBuffer, InitAndClearBlankTheBufferInTheBufferAttribute)
{
    buf_init();
    EXPECT_EQ(buffer_colours.foreground, 7);
    EXPECT_EQ(buffer_colours.background, 0);
    EXPECT_EQ(buffer_colours.border, 0);
    // 4000 bytes are 25 rows of 80 cells of two bytes each, the character followed by its
    // attribute.
    for (int i = 0; i < 4000; i += 2) {
        ASSERT_EQ(screen_buffer.bytes[i], ' ');
        ASSERT_EQ(screen_buffer.bytes[i + 1], 0x07);
    }
    buf_set_colours(15, 1, 0);
    // The cursor is moved away first, so the (1,1) check at the end shows that buf_clear homes the
    // cursor.
    buf_set_cursor(20, 20);
    buf_clear();
    for (int i = 0; i < 4000; i += 2) {
        ASSERT_EQ(screen_buffer.bytes[i], ' ');
        ASSERT_EQ(screen_buffer.bytes[i + 1], 0x1F);
    }
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(1, 1));
}

// The cases fit this rule: take the low byte of each coordinate, then replace any value outside
// 1..25 (row) or 1..80 (column) by 1. So 258 becomes 2, 296 becomes 40, and 257 becomes 1, while
// 0, -3 and 26 all become 1. Column 81 is never kept here, although buf_put_char can leave the
// cursor there.
TEST_F(ScreenBuffer, SetCursorFoldsPositionsOffTheScreen)
{
    struct Case {
        int row, column, got_row, got_column;
    };
    const Case cases[] = {
        {1, 1, 1, 1},   {25, 80, 25, 80}, {0, 5, 1, 5},         {26, 81, 1, 1},   {5, 0, 5, 1},
        {-3, -3, 1, 1}, {258, 3, 2, 3},   {3, 256 + 40, 3, 40}, {257, 257, 1, 1},
    };
    for (const Case& c : cases) {
        buf_set_cursor(c.row, c.column);
        EXPECT_EQ(buffer_cursor_position(), std::make_pair(c.got_row, c.got_column))
            << c.row << "," << c.column;
    }
}

// A write in column 80 leaves the cursor at column 81 as a pending wrap and does not yet touch row
// 2. Only the next character moves to the next row.
TEST_F(ScreenBuffer, PutCharDefersTheWrapToTheNextCharacter)
{
    buf_set_cursor(1, 80);
    buf_put_char('A');
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(1, 81));
    EXPECT_EQ(buf_char_at(1, 80), 'A');
    EXPECT_EQ(buf_attr_at(1, 80), 0x1F);
    EXPECT_EQ(buf_char_at(2, 1), pattern_char(2, 1));
    buf_put_char('B');
    EXPECT_EQ(buf_char_at(2, 1), 'B');
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(2, 2));
}

// The pending wrap lets the last cell be written without a scroll. The scroll comes with 'Y',
// which moves 'X' up to (24,80) and lands at (25,1).
TEST_F(ScreenBuffer, LastCellIsWrittenWithoutScrollAndTheNextCharacterScrolls)
{
    buf_set_cursor(25, 80);
    buf_put_char('X');
    EXPECT_EQ(buf_char_at(25, 80), 'X');
    EXPECT_EQ(buf_char_at(1, 1), pattern_char(1, 1));
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(25, 81));
    buf_put_char('Y');
    EXPECT_EQ(buf_char_at(24, 80), 'X');
    EXPECT_EQ(buf_char_at(25, 1), 'Y');
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(25, 2));
    expect_scrolled_once();
}

// A line feed moves to column 1 of the next row without writing a cell. On row 25 it scrolls
// instead and leaves the cursor at (25,1).
TEST_F(ScreenBuffer, LineFeedMovesToTheNextRowAndScrollsOnTheLast)
{
    buf_set_cursor(5, 30);
    buf_put_char(10);
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(6, 1));
    EXPECT_EQ(buf_char_at(5, 30), pattern_char(5, 30));
    buf_set_cursor(25, 30);
    buf_put_char(10);
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(25, 1));
    // The scroll check starts at column 2, so this confirms that the cell under the cursor is
    // blank as well.
    EXPECT_EQ(buf_char_at(25, 1), ' ');
    expect_scrolled_once();
}

// The 'X' before the bell makes the buffer differ from its start, so the comparison after the bell
// is a real test. The bell keeps both the bytes and the pending column-81 cursor.
TEST_F(ScreenBuffer, BellChangesNothing)
{
    const ScreenImage before = screen_buffer;
    buf_set_cursor(25, 80);
    buf_put_char('X');
    const ScreenImage with_x = screen_buffer;
    buf_put_char(7);
    EXPECT_EQ(0, std::memcmp(with_x.bytes, screen_buffer.bytes, 4000));
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(25, 81));
    EXPECT_NE(0, std::memcmp(before.bytes, screen_buffer.bytes, 4000));
    EXPECT_EQ(pc.speaker.bells, 0);
}

// Unlike line feed and bell, these four control bytes are stored as ordinary characters, and each
// advances one column: four from column 3 leave the cursor at column 7.
TEST_F(ScreenBuffer, ControlBytesAreStoredAsCharacters)
{
    buf_set_cursor(3, 3);
    buf_put_string("\r\t\b\x1b");
    EXPECT_EQ(buffer_row_text(3, 3, 6), "\r\t\b\x1b");
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(3, 7));
}

// buf_scroll sends the cursor to (25,1) wherever it was before.
TEST_F(ScreenBuffer, ScrollMovesRowsUpAndBlanksTheLastInTheBufferAttribute)
{
    buf_set_cursor(4, 4);
    buf_scroll();
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(25, 1));
    EXPECT_EQ(buf_char_at(24, 80), pattern_char(25, 80));
    EXPECT_EQ(buf_char_at(25, 1), ' ');
    EXPECT_EQ(buf_attr_at(25, 1), 0x1F);
    expect_scrolled_once();
}

// The text is 300 'n' plus "12345", 305 characters in all, and it is cut to 255. From (1,1) rows 1
// to 3 take 240 and row 4 takes 15, so no digit appears and the cursor stops at (4,16).
TEST_F(ScreenBuffer, PutFormatCutsATextLongerThan255Characters)
{
    const std::string name(300, 'n');
    buf_set_cursor(1, 1);
    buf_put_format("%s%d", name.c_str(), 12345);
    EXPECT_EQ(buffer_row_text(3), std::string(80, 'n'));
    EXPECT_EQ(buffer_row_text(4, 1, 15), std::string(15, 'n'));
    EXPECT_EQ(buf_char_at(4, 16), pattern_char(4, 16));
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(4, 16));
}

// Writing "abc\n" from (25,80) forces scrolls. Even so, none of these routines changes display
// memory or the hardware cursor, or reads the status port.
TEST_F(ScreenBuffer, WriterNeverTouchesTheDisplay)
{
    fill_display_with_pattern();
    const PcState before = pc;
    buf_set_cursor(25, 80);
    buf_put_string("abc\ndef\a");
    buf_scroll();
    buf_clear();
    EXPECT_EQ(0, std::memcmp(before.colour_memory, pc.colour_memory, pc_screen_bytes));
    EXPECT_EQ(pc.cursor.row, before.cursor.row);
    EXPECT_EQ(pc.cursor.column, before.cursor.column);
    EXPECT_EQ(pc.adapter.status_reads, 0u);
}

TEST_F(ScreenBuffer, SaveAndLoadCopyTheWholeBuffer)
{
    ScreenImage spare;
    buf_save(spare);
    EXPECT_EQ(0, std::memcmp(spare.bytes, screen_buffer.bytes, 4000));
    buf_clear();
    buf_load(spare);
    EXPECT_EQ(buf_char_at(25, 80), pattern_char(25, 80));
    EXPECT_EQ(buf_char_at(1, 1), pattern_char(1, 1));
}

// show_screen_buffer copies the buffer into the selected adapter's memory and sends the buffer's
// border (3) to the adapter. colours.border stays 5, and the display cursor moves to the buffer
// cursor.
TEST_F(ScreenBuffer, ShowCopiesTheBufferSetsTheBorderAndTheCursor)
{
    struct Case {
        bool colour_adapter;
        int row, column;  // where the buffer cursor is set
        std::pair<int, int> display_cursor;
    };
    const Case cases[] = {
        {true, 12, 34, {12, 34}},
        {false, 25, 80, {25, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour_adapter);
        pc_select_adapter(c.colour_adapter);
        // The equipment list is cached after its first read, so it is reset here to match the
        // adapter this case selects.
        reset_equipment();
        video_segment = c.colour_adapter ? colour_segment : mono_segment;
        set_colours(7, 0, 5);
        buf_set_colours(14, 4, 3);
        buf_set_cursor(c.row, c.column);
        show_screen_buffer();
        EXPECT_EQ(0, std::memcmp(pc_display_memory(), screen_buffer.bytes, pc_screen_bytes));
        EXPECT_EQ(pc.adapter.border, 3);
        EXPECT_EQ(colours.border, 5);
        EXPECT_EQ(cursor_position(), c.display_cursor);
    }
}
