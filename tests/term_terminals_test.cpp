// The writer with real terminal descriptions: the motion it chooses in xterm-256color, and the
// cursor shapes each terminal gets.
#include <gtest/gtest.h>

#include <string>

#include "term/terminal_picture.h"
#include "term/terminal_writer.h"
#include "term/terminfo.h"
#include "tests/terminal_writer_fixture.h"

namespace {

constexpr TerminalCell yellow_on_blue{'y', 11, 4, 0};

class TerminalDescriptions : public TerminalWriterFixture {
protected:
    // The sequences of the terminal name, which shows a blank 25x80 picture.
    void load(const char* name)
    {
        ASSERT_TRUE(terminfo_load(name, true)) << name;
        terminfo_sequences(sequences);
        terminal_shadow_forget(shadow);
        blank(25, 80);
        write();
    }
};

TEST_F(TerminalDescriptions, TheCursorTakesTheShortestWay)
{
    const struct {
        const char* what;
        int from_row, from_column, row, column;
        const char* expected;
    } cases[] = {
        {"one blank cell written again", 5, 10, 5, 11, " "},
        {"three blank cells", 5, 10, 5, 13, "   "},
        {"five cells: a counted move", 5, 10, 5, 15, "\x1b[5C"},
        {"one back", 5, 10, 5, 9, "\b"},
        {"four back: backspaces, as short as the counted move", 5, 10, 5, 6, "\b\b\b\b"},
        {"to the row's start", 5, 10, 5, 0, "\r"},
        {"to the next row's start", 5, 10, 6, 0, "\r\n"},
        {"one row down", 5, 10, 6, 10, "\n"},
        {"one row up", 5, 10, 4, 10, "\x1b[A"},
        {"far away: cursor addressing", 5, 10, 20, 40, "\x1b[21;41H"},
        {"home", 5, 10, 0, 0, "\x1b[H"},
        {"a tie keeps cursor addressing", 5, 10, 7, 3, "\x1b[8;4H"},
    };
    load("xterm-256color");
    for (const auto& c : cases) {
        place_cursor(c.from_row, c.from_column, cursor_normal);
        write();
        place_cursor(c.row, c.column, cursor_normal);
        EXPECT_EQ(write(), c.expected) << c.what;
    }
}

TEST_F(TerminalDescriptions, CellsInAnotherRenditionAreNotWrittenAgain)
{
    load("xterm-256color");
    picture.cells[5 * 80 + 10] = yellow_on_blue;
    picture.cells[5 * 80 + 11] = yellow_on_blue;
    picture.cells[5 * 80 + 20] = TerminalCell{'x', 7, 0, 0};  // the pen ends in light grey
    place_cursor(5, 10, cursor_normal);
    write();
    place_cursor(5, 12, cursor_normal);
    EXPECT_EQ(write(), "\x1b[2C");
}

TEST_F(TerminalDescriptions, TypingAndWrappingCostTheGlyphAndALineBreak)
{
    load("xterm-256color");
    place_cursor(3, 78, cursor_normal);
    write();
    // A letter, and the cursor on after it: the glyph alone.
    picture.cells[3 * 80 + 78] = TerminalCell{'a', 7, 0, 0};
    place_cursor(3, 79, cursor_normal);
    EXPECT_EQ(write(), "a");
    // The last column, then the next row's start: the terminal waits to wrap, so CR LF.
    picture.cells[3 * 80 + 79] = TerminalCell{'b', 7, 0, 0};
    place_cursor(4, 0, cursor_normal);
    EXPECT_EQ(write(), "b\r\n");
    // A space typed over a blank: the blank written again moves the cursor.
    place_cursor(4, 1, cursor_normal);
    EXPECT_EQ(write(), " ");
}

TEST_F(TerminalDescriptions, CursorShapesPerTerminal)
{
    // Normal: the underline; insert: the block; both blinking where the terminal has a cursor
    // style, else its normal and its very visible cursor.
    const struct {
        const char* terminal;
        const char* normal;
        const char* block;
    } cases[] = {
        {"xterm-256color", "\x1b[?12l\x1b[?25h\x1b[3 q", "\x1b[1 q"},
        {"tmux-256color", "\x1b[34h\x1b[?25h\x1b[3 q", "\x1b[1 q"},
        {"linux", "\x1b[?25h\x1b[?0c", "\x1b[?25h\x1b[?8c"},
        {"screen-256color", "\x1b[34h\x1b[?25h", "\x1b[34l"},
        {"vt100", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        load(c.terminal);
        place_cursor(0, 0, cursor_hidden);
        write();
        place_cursor(0, 0, cursor_normal);
        EXPECT_EQ(write(), c.normal);
        place_cursor(0, 0, cursor_block);
        EXPECT_EQ(write(), c.block);
    }
}

}  // namespace
