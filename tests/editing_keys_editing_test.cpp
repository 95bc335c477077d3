// Delete, first and last non-blank, and the word moves.
#include <cstring>
#include <string>

#include "session/box_region.h"
#include "session/editing_keys.h"
#include "tests/editor_harness.h"

namespace {

// Shared helpers for the editing key tests, which call the key functions directly instead of
// running the loop.
class EditingKeysTest : public EditorTest {
protected:
    // Writes text at (row, column) with attribute, without moving the cursor for good.
    static void write_at(int row, int column, const char* text, uint8_t attribute = 7)
    {
        // Each cell is written through the cursor, which is left on the last written cell; the
        // tests then set it themselves.
        for (int i = 0; text[i]; i++) {
            set_cursor(row, column + i);
            write_char_attr(static_cast<uint8_t>(text[i]), attribute);
        }
    }

    static int cursor_column()
    {
        int row = 0;
        int column = 0;
        get_cursor(row, column);
        return column;
    }
};

TEST_F(EditingKeysTest, DeleteClosesUpTheRowInsideTheBox)
{
    box = BoxRegion{true, 5, 20, 10, 40};
    for (int c = 1; c <= 80; c++) {
        set_cursor(7, c);
        write_char_attr(static_cast<uint8_t>('A' + c % 26), static_cast<uint8_t>(c));
    }
    set_colours(14, 1, 0);
    set_cursor(7, 25);
    delete_char();
    for (int c = 25; c <= 39; c++) {
        EXPECT_EQ(cell_char(7, c), 'A' + (c + 1) % 26) << c;
        EXPECT_EQ(cell_attr(7, c), c + 1) << c;
    }
    EXPECT_EQ(cell_char(7, 40), ' ');
    EXPECT_EQ(cell_attr(7, 40), 0x1E);
    for (int c = 41; c <= 80; c++) EXPECT_EQ(cell_attr(7, c), c) << c;
    for (int c = 1; c <= 24; c++) EXPECT_EQ(cell_attr(7, c), c) << c;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 25);
    EXPECT_EQ(pc.cursor.start_line, 6);
}

// At column 80 nothing is right of the cursor to close up, so only that cell is blanked.
TEST_F(EditingKeysTest, DeleteInTheRightColumnBlanksOnlyThatCell)
{
    write_at(3, 79, "xy");
    set_cursor(3, 80);
    delete_char();
    EXPECT_EQ(row_text(3, 79, 80), "x ");
}

// The monochrome adapter and its segment are selected, and Delete still moves "bc" left.
TEST_F(EditingKeysTest, DeleteOnTheMonochromeDisplay)
{
    pc_select_adapter(false);
    reset_equipment();
    video_segment = mono_segment;
    write_at(2, 1, "abc");
    set_cursor(2, 1);
    delete_char();
    EXPECT_EQ(row_text(2, 1, 3), "bc ");
}

// A single 'x' at column on row 4 in a box of rows 1-25; want_column 30 means the key found
// nothing and left the cursor alone.
struct NonblankCase {
    const char* name;
    void (*key)();
    int left, right;  // box columns
    int column;       // where the character stands
    int want_column;  // cursor after, starting from column 30
};

// The cases show that first_nonblank never looks at the box's right column and last_nonblank never
// looks at its left column or past its right one.
constexpr NonblankCase nonblank_cases[] = {
    {"ctrl-home finds the first character", first_nonblank, 1, 80, 12, 12},
    {"ctrl-home finds a character in the left column", first_nonblank, 1, 80, 1, 1},
    {"ctrl-home ignores the right column", first_nonblank, 1, 80, 80, 30},
    {"ctrl-home in a box ignores its right column", first_nonblank, 20, 40, 40, 30},
    {"ctrl-end finds the last character", last_nonblank, 1, 80, 60, 60},
    {"ctrl-end finds a character in the right column", last_nonblank, 1, 80, 80, 80},
    {"ctrl-end ignores the left column", last_nonblank, 1, 80, 1, 30},
    {"ctrl-end in a box ignores its left column", last_nonblank, 20, 40, 20, 30},
    {"ctrl-end in a box ignores cells right of it", last_nonblank, 20, 40, 50, 30},
};

class NonblankTest : public EditingKeysTest, public ::testing::WithParamInterface<NonblankCase> {};

TEST_P(NonblankTest, MovesAlongTheRow)
{
    const NonblankCase& c = GetParam();
    box = BoxRegion{true, 1, static_cast<uint8_t>(c.left), 25, static_cast<uint8_t>(c.right)};
    write_at(4, c.column, "x");
    set_cursor(4, 30);
    c.key();
    EXPECT_EQ(cursor_column(), c.want_column) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Rows, NonblankTest, ::testing::ValuesIn(nonblank_cases));

// Offsets count from the box's left column 10, so "ab cd" from 4 starts on 'd' at column 14 and
// must end at column 10.
struct WordCase {
    const char* name;
    const char* row;  // from the box's left column 10; blanks after it
    void (*key)();
    int from;  // offset into row
    int want;  // offset the cursor ends on
};

constexpr WordCase word_cases[] = {
    {"ctrl-left from d goes to a", "ab cd", word_left, 4, 0},
    {"ctrl-left from a does nothing", "ab cd", word_left, 0, 0},
    {"ctrl-left from b does nothing", "ab cd", word_left, 1, 1},
    {"ctrl-left from the blank goes to a", "ab cd", word_left, 2, 0},
    {"ctrl-left from a third word", "ab cd ef", word_left, 7, 3},
    {"ctrl-left does not reach a lone left character", "x  word", word_left, 5, 5},
    {"ctrl-left over several blanks", "one   two three", word_left, 12, 6},
    {"ctrl-right from the blank goes to c", "ab cd", word_right, 2, 3},
    {"ctrl-right from a goes to c", "ab cd", word_right, 0, 3},
    {"ctrl-right from c does nothing", "ab cd", word_right, 3, 3},
    {"ctrl-right over several blanks", "one   two", word_right, 1, 6},
};

class WordTest : public EditingKeysTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordTest, GoesToTheStartOfAWord)
{
    const WordCase& c = GetParam();
    // The cells left of the box are filled with 'z', so a key that looked outside the box would
    // stop on them.
    box = BoxRegion{true, 1, 10, 25, 40};
    write_at(6, 1, "zzzzzzzzz");  // left of the box: never looked at
    write_at(6, 10, c.row);
    set_cursor(6, 10 + c.from);
    c.key();
    EXPECT_EQ(cursor_column(), 10 + c.want) << c.name;
    EXPECT_EQ(pc.cursor.start_line, 6) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Words, WordTest, ::testing::ValuesIn(word_cases));

// A word start in the box's right column (40) is reachable.
TEST_F(EditingKeysTest, CtrlRightFindsAWordInTheRightColumn)
{
    box = BoxRegion{true, 1, 10, 25, 40};
    write_at(6, 10, "ab");
    write_at(6, 40, "z");
    set_cursor(6, 10);
    word_right();
    EXPECT_EQ(cursor_column(), 40);
}

// "abcde" fills columns 36-40, so from 37 no later word starts inside the box and the cursor
// stays.
TEST_F(EditingKeysTest, CtrlRightFromAWordThatRunsToTheRightColumnStays)
{
    box = BoxRegion{true, 1, 10, 25, 40};
    write_at(6, 36, "abcde");
    set_cursor(6, 37);
    word_right();
    EXPECT_EQ(cursor_column(), 37);
}

}  // namespace
