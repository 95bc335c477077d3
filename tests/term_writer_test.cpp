// The terminal writer: only the differences between the picture and what the terminal shows go
// out (motion where the cursor is not already there, the rendition parts that change, glyphs),
// and the picture composed from display memory, border and cursor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "term/terminal_picture.h"
#include "term/terminal_writer.h"
#include "tests/terminal_writer_fixture.h"

namespace {

// Sequences as readable tokens: the writer treats them as opaque text. The formats are printf's.
const char* token_expand(const char* format, int first, int second)
{
    static char text[32];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// Without relative moves, so that every motion is the cursor addressing token.
TerminalSequences token_sequences(int colours)
{
    TerminalSequences s{};
    s.colours = colours;
    std::snprintf(s.clear, sequence_size, "{clear}");
    std::snprintf(s.reset, sequence_size, "{0}");
    std::snprintf(s.bold, sequence_size, "{bold}");
    std::snprintf(s.blink, sequence_size, "{blink}");
    std::snprintf(s.underline, sequence_size, "{ul}");
    std::snprintf(s.reverse, sequence_size, "{rev}");
    for (int colour = 0; colour < colours; colour++) {
        std::snprintf(s.foreground[colour], sequence_size, "{f%d}", colour);
        std::snprintf(s.background[colour], sequence_size, "{b%d}", colour);
    }
    std::snprintf(s.hide_cursor, sequence_size, "{civis}");
    std::snprintf(s.normal_cursor, sequence_size, "{cnorm}");
    std::snprintf(s.visible_cursor, sequence_size, "{cvvis}");
    std::snprintf(s.block_shape, sequence_size, "{block}");
    std::snprintf(s.underline_shape, sequence_size, "{underline}");
    std::snprintf(s.shape_reset, sequence_size, "{Se}");
    std::snprintf(s.address, sequence_size, "{%%d,%%d}");
    s.expand = token_expand;
    return s;
}

// A large record: one for the whole test binary.
TerminalPicture composed_picture;

constexpr TerminalCell yellow_on_blue{'a', 11, 4, 0};

class TerminalWriterTest : public TerminalWriterFixture {
protected:
    TerminalWriterTest() { sequences = token_sequences(16); }

    // The terminal shows a blank 3x10 picture and one 'a' typed in yellow on blue at the top left.
    void typed_one()
    {
        blank(3, 10);
        write();
        put(0, 0, yellow_on_blue, 'a');
        place_cursor(0, 1, cursor_normal);
        write();
    }
};

TEST_F(TerminalWriterTest, FirstPictureClearsAndDrawsEveryCellThenNothingIsRepeated)
{
    blank(2, 3);
    put(1, 1, TerminalCell{'x', 7, 0, 0}, 'x');
    EXPECT_EQ(write(), "{0}{clear}{f7}{b0}   {1,0} x {0,0}{cnorm}{underline}");
    EXPECT_EQ(write(), "");
    // Forgotten (a resize, a command had the terminal): drawn whole again.
    terminal_shadow_forget(shadow);
    EXPECT_EQ(write(), "{0}{clear}{f7}{b0}   {1,0} x {0,0}{cnorm}{underline}");
    // Another size is drawn whole too, the cursor's look with it.
    blank(1, 2);
    EXPECT_EQ(write(), "{0}{clear}{f7}{b0}  {0,0}{cnorm}{underline}");
}

TEST_F(TerminalWriterTest, TypingSendsOnlyWhatChanged)
{
    const struct {
        const char* what;
        TerminalCell cell;
        const char* expected;
    } cases[] = {
        {"same colours: the glyph only", {0, 11, 4, 0}, "b"},
        {"another foreground", {0, 14, 4, 0}, "{f14}b"},
        {"another background", {0, 11, 2, 0}, "{b2}b"},
        {"both colours", {0, 7, 0, 0}, "{f7}{b0}b"},
        {"blink on", {0, 11, 4, look_blink}, "{blink}b"},
        {"bold and underline on", {0, 11, 4, look_bold | look_underline}, "{bold}{ul}b"},
    };
    for (const auto& c : cases) {
        SetUp();
        typed_one();
        put(0, 1, c.cell, 'b');
        place_cursor(0, 2, cursor_normal);
        EXPECT_EQ(write(), c.expected) << c.what;
    }
}

TEST_F(TerminalWriterTest, TurningALookOffResetsAndSetsTheColoursAgain)
{
    typed_one();
    put(0, 1, TerminalCell{0, 11, 4, look_blink | look_bold}, 'b');
    place_cursor(0, 2, cursor_normal);
    write();
    put(0, 2, TerminalCell{0, 11, 4, look_bold}, 'c');
    place_cursor(0, 3, cursor_normal);
    EXPECT_EQ(write(), "{0}{bold}{f11}{b4}c");
}

// A change on another row than the cursor's (the status line as keys are typed): the cursor's
// place and rendition saved before and restored after, where the restore is the shorter way
// back; after DECRC the next glyph needs no colours. The ANSI.SYS restore gives the place only,
// after which all of the colours would be set again: a move back is shorter. Without the two
// sequences, the way back is a move and the colours are set again.
TEST_F(TerminalWriterTest, TheCursorIsSavedAcrossAChangeOnAnotherRow)
{
    const TerminalCell status{'1', terminal_default_colour, terminal_default_colour, 0};
    const struct {
        const char* keep;
        const char* back;
        const char* expected;  // two typed keys, each followed by |
    } cases[] = {
        {"", "", "b{2,5}{0}2{0,2}|{f11}{b4}c{2,5}{0}3{0,3}|"},
        {"\0337", "\0338", "b\0337{2,5}{0}2\0338|c\0337{2,5}{0}3\0338|"},
        {"\033[s", "\033[u", "b\033[s{2,5}{0}2{0,2}|{f11}{b4}c\033[s{2,5}{0}3{0,3}|"},
    };
    for (const auto& c : cases) {
        SetUp();
        std::snprintf(sequences.cursor_keep, sequence_size, "%s", c.keep);
        std::snprintf(sequences.cursor_back, sequence_size, "%s", c.back);
        typed_one();
        std::string sent;
        for (const char glyph : {'b', 'c'}) {
            const int column = glyph - 'a';
            put(0, column, yellow_on_blue, glyph);
            put(2, 5, status, static_cast<char>('1' + column));
            place_cursor(0, column + 1, cursor_normal);
            sent += write() + "|";
        }
        EXPECT_EQ(sent, c.expected) << testing::PrintToString(std::string(c.back));
    }
}

// Keys typed change the status line below the picture at the same place each time, in the
// typing's colours: the first change saves the cursor and restores it, the second saves that
// place instead, and from then on the restore goes there and addressing the cursor comes back.
// A change beginning next to the kept place starts from it too; one in other colours ends with
// the restore, which gives the typing's colours back. A forgotten shadow forgets the place.
TEST_F(TerminalWriterTest, ThePlaceWhereTheStatusChangesIsKept)
{
    std::snprintf(sequences.cursor_keep, sequence_size, "\0337");
    std::snprintf(sequences.cursor_back, sequence_size, "\0338");
    std::snprintf(sequences.left_one, sequence_size, "\b");
    typed_one();
    const TerminalCell other{0, terminal_default_colour, terminal_default_colour, 0};
    const struct {
        int status_column;  // where the status text starts on row 2
        const char* status;
        bool other_colours;  // and an R in the terminal's colours at (2, 8)
        const char* expected;
    } keys[] = {
        {4, "2", false, "b\0337{2,4}2\0338"}, {4, "3", false, "c{2,4}\03373{0,3}"},
        {4, "4", false, "d\03384{0,4}"},      {3, "15", false, "e\0338\b15{0,5}"},
        {4, "6", false, "f\03386{0,6}"},      {4, "7", true, "g\03387{2,8}{0}R\0338{0,7}"},
    };
    int column = 1;
    for (const auto& key : keys) {
        put(0, column, yellow_on_blue, static_cast<char>('a' + column));
        for (int i = 0; key.status[i] != '\0'; i++)
            put(2, key.status_column + i, yellow_on_blue, key.status[i]);
        put(2, 8, key.other_colours ? other : plain_cell, key.other_colours ? 'R' : ' ');
        place_cursor(0, column + 1, cursor_normal);
        EXPECT_EQ(write(), key.expected) << key.status;
        column++;
    }
    terminal_shadow_forget(shadow);
    write();
    put(0, column, yellow_on_blue, 'h');
    put(2, 4, yellow_on_blue, '8');
    place_cursor(0, column + 1, cursor_normal);
    EXPECT_EQ(write(), "{f11}{b4}h\0337{2,4}8\0338");
}

// Told which rows can have changed, the writer compares only those: a change elsewhere waits
// for a call that names its row. A shadow that knows nothing is drawn whole all the same.
TEST_F(TerminalWriterTest, OnlyTheRowsNamedAreCompared)
{
    typed_one();
    put(0, 5, yellow_on_blue, 'x');
    put(2, 5, yellow_on_blue, 'z');
    output.length = 0;
    terminal_write_rows(sequences, picture, shadow, output, 2, 3);
    EXPECT_EQ(std::string(output.bytes, static_cast<size_t>(output.length)), "{2,5}z{0,1}");
    EXPECT_EQ(write(), "{0,5}x{0,1}");
    terminal_shadow_forget(shadow);
    output.length = 0;
    terminal_write_rows(sequences, picture, shadow, output, 2, 3);
    EXPECT_EQ(std::string(output.bytes, static_cast<size_t>(output.length)).substr(0, 10), "{0}{clear}");
    EXPECT_EQ(write(), "");
}

TEST_F(TerminalWriterTest, MotionOnlyWhereTheCursorIsNotAlready)
{
    typed_one();
    // Two changed cells apart: a move to each; the cursor goes back to its place.
    put(0, 3, yellow_on_blue, 'x');
    put(0, 4, yellow_on_blue, 'y');
    put(2, 5, yellow_on_blue, 'z');
    EXPECT_EQ(write(), "{0,3}xy{2,5}z{0,1}");
    // The cursor already stands after the last changed cell: no move at all.
    put(0, 1, yellow_on_blue, 'b');
    place_cursor(0, 2, cursor_normal);
    EXPECT_EQ(write(), "b");
    // A hidden cursor is not moved.
    put(1, 0, yellow_on_blue, 'q');
    place_cursor(0, 0, cursor_hidden);
    EXPECT_EQ(write(), "{1,0}q{civis}");
}

TEST_F(TerminalWriterTest, AfterTheLastColumnThePositionIsUnknown)
{
    typed_one();
    put(0, 9, yellow_on_blue, 'x');
    put(1, 0, yellow_on_blue, 'y');
    place_cursor(1, 1, cursor_normal);
    EXPECT_EQ(write(), "{0,9}x{1,0}y");
}

TEST_F(TerminalWriterTest, TheBottomRightCellIsLeftAloneWhereItWouldScroll)
{
    sequences.last_cell_scrolls = true;
    blank(2, 2);
    put(1, 1, yellow_on_blue, 'x');
    // A glyph in the last column takes the cursor to the next row's start at once.
    EXPECT_EQ(write(), "{0}{clear}{f7}{b0}   {0,0}{cnorm}{underline}");
    put(1, 0, yellow_on_blue, 'y');
    EXPECT_EQ(write(), "{1,0}{f11}{b4}y{0,0}");
}

TEST_F(TerminalWriterTest, CursorLooks)
{
    // The underline and the block through the cursor style; made visible first where hidden.
    blank(1, 4);
    write();
    const struct {
        int look;
        const char* expected;
    } steps[] = {
        {cursor_hidden, "{civis}"}, {cursor_block, "{cnorm}{block}"},
        {cursor_block, ""},         {cursor_normal, "{underline}"},
        {cursor_hidden, "{civis}"}, {cursor_normal, "{cnorm}{underline}"},
    };
    for (const auto& step : steps) {
        place_cursor(0, 0, step.look);
        EXPECT_EQ(write(), step.expected) << step.look;
    }
    // Without a cursor style: the terminal's normal and very visible cursors.
    sequences.block_shape[0] = '\0';
    sequences.underline_shape[0] = '\0';
    place_cursor(0, 0, cursor_block);
    EXPECT_EQ(write(), "{cvvis}");
    place_cursor(0, 0, cursor_normal);
    EXPECT_EQ(write(), "{cnorm}");
}

TEST_F(TerminalWriterTest, MonochromeSendsLooksButNoColours)
{
    sequences = token_sequences(0);
    blank(1, 3);
    write();
    put(0, 0, TerminalCell{0, 7, 0, look_underline}, 'u');
    put(0, 1, TerminalCell{0, 7, 0, look_reverse}, 'r');
    place_cursor(0, 2, cursor_normal);
    EXPECT_EQ(write(), "{ul}u{0}{rev}r");
}

TEST_F(TerminalWriterTest, PaddingIsLeftOutOfCapabilities)
{
    terminal_append(output, "\x1b[H$<5>\x1b[2J$<2*/>x$<");
    EXPECT_EQ(std::string(output.bytes, static_cast<size_t>(output.length)), "\x1b[H\x1b[2Jx$<");
}

class TerminalPictureTest : public ::testing::Test {
protected:
    uint8_t memory[pc_screen_bytes] = {};
    PcCursor cursor;
    TerminalPicture& picture = composed_picture;

    void SetUp() override
    {
        for (int i = 0; i < pc_rows * pc_columns; i++) {
            memory[i * 2] = 'a';
            memory[i * 2 + 1] = 0x07;
        }
    }

    const TerminalCell& cell(int row, int column) const
    {
        return picture.cells[row * picture.columns + column];
    }
};

TEST_F(TerminalPictureTest, DisplayMemoryAtTheTopLeftAndTheBorderAround)
{
    memory[0] = 0;  // an empty cell
    memory[2] = 201;
    memory[3] = 0x9E;  // yellow on blue, blinking
    terminal_picture_compose(memory, 12, cursor, 16, 27, 83, picture);
    EXPECT_EQ(picture.rows, 27);
    EXPECT_EQ(picture.columns, 83);
    EXPECT_EQ(cell(0, 0), (TerminalCell{' ', 7, 0, 0}));
    EXPECT_EQ(cell(0, 1), (TerminalCell{201, 11, 4, look_blink}));
    EXPECT_EQ(cell(24, 79), (TerminalCell{'a', 7, 0, 0}));
    const TerminalCell border{' ', 0, 9, 0};  // light red
    EXPECT_EQ(cell(0, 80), border);
    EXPECT_EQ(cell(24, 82), border);
    EXPECT_EQ(cell(25, 0), border);
    EXPECT_EQ(cell(26, 82), border);
    // Eight colours: bright as bold, the border in the plain colour; none: no border colour.
    terminal_picture_compose(memory, 12, cursor, 8, 26, 80, picture);
    EXPECT_EQ(cell(0, 1), (TerminalCell{201, 3, 4, look_bold | look_blink}));
    EXPECT_EQ(cell(25, 0), (TerminalCell{' ', 0, 1, 0}));
    terminal_picture_compose(memory, 12, cursor, 0, 26, 80, picture);
    EXPECT_EQ(cell(25, 0), plain_cell);
}

// A warning takes a row below the picture, above the status line where there is room for
// both, bright white on red (reverse without colours), cut at the terminal's width; without a
// row below the picture it has no place.
TEST_F(TerminalPictureTest, AWarningTakesARowBelowThePicture)
{
    terminal_picture_compose(memory, 12, cursor, 16, 28, 83, picture);
    EXPECT_TRUE(terminal_picture_warning("Journal behind", 16, picture));
    EXPECT_EQ(cell(26, 0), (TerminalCell{'J', 15, 1, 0}));
    EXPECT_EQ(cell(26, 13), (TerminalCell{'d', 15, 1, 0}));
    EXPECT_EQ(cell(26, 14), (TerminalCell{' ', 15, 1, 0}));
    EXPECT_EQ(cell(26, 82), (TerminalCell{' ', 15, 1, 0}));
    EXPECT_EQ(cell(25, 0), (TerminalCell{' ', 0, 9, 0}));
    EXPECT_EQ(cell(27, 0), (TerminalCell{' ', 0, 9, 0}));
    EXPECT_EQ(cell(24, 79), (TerminalCell{'a', 7, 0, 0}));

    const std::string long_text(100, 'w');
    terminal_picture_compose(memory, 12, cursor, 0, 26, 80, picture);
    EXPECT_TRUE(terminal_picture_warning(long_text.c_str(), 0, picture));
    EXPECT_EQ(cell(25, 79).glyph, 'w');
    EXPECT_EQ(cell(25, 79).looks, look_reverse);

    terminal_picture_compose(memory, 12, cursor, 16, 25, 100, picture);
    EXPECT_FALSE(terminal_picture_warning("Journal behind", 16, picture));
    EXPECT_EQ(cell(24, 0), (TerminalCell{'a', 7, 0, 0}));
}

TEST_F(TerminalPictureTest, CursorLookFromItsScanLines)
{
    const struct {
        uint8_t start_line, end_line;
        int row, column, look;
    } cases[] = {
        {6, 7, 3, 4, cursor_normal},  {12, 13, 3, 4, cursor_normal}, {3, 7, 3, 4, cursor_block},
        {9, 13, 3, 4, cursor_block},  {15, 0, 3, 4, cursor_hidden},  {0x26, 7, 3, 4, cursor_hidden},
        {6, 7, 25, 0, cursor_hidden}, {6, 7, 0, 80, cursor_hidden},
    };
    for (const auto& c : cases) {
        cursor = PcCursor{c.row, c.column, c.start_line, c.end_line};
        terminal_picture_compose(memory, 0, cursor, 16, 25, 80, picture);
        EXPECT_EQ(picture.cursor_look, c.look) << int(c.start_line) << "-" << int(c.end_line);
        if (c.look != cursor_hidden) {
            EXPECT_EQ(picture.cursor_row, 3);
            EXPECT_EQ(picture.cursor_column, 4);
        }
    }
}

TEST_F(TerminalPictureTest, ATerminalTooSmallShowsOnlyTheNotice)
{
    memory[1] = 0x1E;
    terminal_picture_compose(memory, 12, cursor, 16, 25, 79, picture);
    const std::string notice = too_small_notice;
    for (int column = 0; column < 79; column++) {
        const char glyph = column < static_cast<int>(notice.size()) ? notice[column] : ' ';
        EXPECT_EQ(cell(0, column), (TerminalCell{static_cast<uint8_t>(glyph), 7, 0, 0})) << column;
    }
    EXPECT_EQ(cell(24, 78), (TerminalCell{' ', 7, 0, 0}));
    EXPECT_EQ(picture.cursor_look, cursor_hidden);
    // Narrower than the notice: it is cut at the edge.
    terminal_picture_compose(memory, 12, cursor, 16, 10, 8, picture);
    EXPECT_EQ(cell(0, 7).glyph, notice[7]);
    EXPECT_EQ(cell(1, 0).glyph, ' ');
}

}  // namespace
