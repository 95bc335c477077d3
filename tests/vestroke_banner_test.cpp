// The banner's form on the controlling terminal.
#include <string>

#include "converter/terminal_banner.h"
#include "converter/vestroke.h"
#include "tests/harness.h"

namespace {

using VestrokeBannerTest = PcTest;

TEST_F(VestrokeBannerTest, BannerRowIsRedOnBlackTitleAndANewLine)
{
    // Foreground 4 on background 0 comes out as SGR 31 on 40.
    set_colours(4, 0, 0);
    set_cursor(3, 1);
    put_string(vestroke_title.text);
    char text[terminal_row_capacity];
    // The row text is not NUL-terminated, so only length bytes are used.
    const int length = terminal_row_text(3, text);
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)),
              std::string("\x1b[0;31;40m") + vestroke_title.text + "\x1b[0m\n");
}

TEST_F(VestrokeBannerTest, ColourChangesAndGlyphsOfARow)
{
    set_cursor(5, 1);
    set_colours(15, 1, 0);
    put_char(201);
    put_char(205);
    // A foreground above 15 stands for blink plus colour: 16 + 2 is written as 32 with 5, and
    // background 6 as 43.
    set_colours(16 + 2, 6, 0);
    put_char('x');
    set_colours(7, 0, 0);
    char text[terminal_row_capacity];
    const int length = terminal_row_text(5, text);
    // Cells never written fill the rest of the 80 columns: 77 spaces in 37 on 40.
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)),
              "\x1b[0;97;44m\u2554\u2550\x1b[0;32;43;5mx\x1b[0;37;40m" + std::string(77, ' ') + "\x1b[0m\n");
}

TEST_F(VestrokeBannerTest, TheLongestRowFitsItsBuffer)
{
    // Every cell a three-byte glyph in an attribute unlike its neighbour's, all bright and blinking.
    for (int column = 1; column <= 80; column++) {
        set_cursor(7, column);
        // Alternating attributes force a new escape for every cell, which is the longest a row can
        // get.
        set_colours(column % 2 ? 31 : 24, 7, 0);
        put_char(219);
    }
    char text[terminal_row_capacity];
    // The length equals terminal_row_capacity exactly, so the buffer leaves no spare bytes.
    EXPECT_EQ(terminal_row_text(7, text), terminal_row_capacity);
}

}  // namespace
