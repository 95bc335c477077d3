// The terminal binding's tables: PC attributes as terminal cell styles.
#include <gtest/gtest.h>

#include "term/cell_style.h"

// PC colour numbers swap the red and blue bits against ANSI: PC 1 (blue) is ANSI 4 and PC 4 (red)
// is ANSI 1.
TEST(CellStyle, PcColoursMapToTheAnsiOrder)
{
    const uint8_t expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int colour = 0; colour < 8; colour++) {
        // colour << 4 | colour puts the same colour in the foreground and background nibbles; 16
        // asks for a sixteen-colour terminal.
        const CellStyle style = cell_style(static_cast<uint8_t>(colour << 4 | colour), 16);
        EXPECT_EQ(style.foreground, expected[colour]);
        EXPECT_EQ(style.background, expected[colour]);
    }
}

// 0x1E has foreground 14 and background 1. With 16 colours that gives ANSI 11 on 4; with 8 the
// bright bit becomes bold over ANSI 3. In 0xCF, background nibble 0xC is the blink bit plus red,
// giving blink on ANSI 1 with foreground 15.
TEST(CellStyle, BrightAndBlinkOnSixteenAndEightColours)
{
    const struct {
        uint8_t attribute;
        int colours;
        uint8_t foreground, background;
        bool bold, blink;
    } cases[] = {
        {0x1E, 16, 11, 4, false, false},  // yellow on blue
        {0x1E, 8, 3, 4, true, false},     // brown in bold on blue
        {0x07, 16, 7, 0, false, false},  {0x0F, 8, 7, 0, true, false},
        {0xCF, 16, 15, 1, false, true},  // bright white on red, blinking
        {0x8F, 8, 7, 0, true, true},
    };
    for (const auto& c : cases) {
        const CellStyle style = cell_style(c.attribute, c.colours);
        EXPECT_EQ(style.foreground, c.foreground) << int(c.attribute) << " " << c.colours;
        EXPECT_EQ(style.background, c.background) << int(c.attribute);
        EXPECT_EQ(style.bold, c.bold) << int(c.attribute) << " " << c.colours;
        EXPECT_EQ(style.blink, c.blink) << int(c.attribute);
        EXPECT_FALSE(style.underline || style.reverse || style.invisible);
    }
}

// Zero colours selects the monochrome looks: 0x01 underlines, 0x70 reverses, 0x00 is invisible,
// and 0x88 is invisible while still bold and blinking.
TEST(CellStyle, MonochromeLooks)
{
    const struct {
        uint8_t attribute;
        bool invisible, reverse, underline, bold, blink;
    } cases[] = {
        {0x07, false, false, false, false, false}, {0x0F, false, false, false, true, false},
        {0x01, false, false, true, false, false},  {0x09, false, false, true, true, false},
        {0x70, false, true, false, false, false},  {0xF0, false, true, false, false, true},
        {0x00, true, false, false, false, false},  {0x88, true, false, false, true, true},
    };
    for (const auto& c : cases) {
        const CellStyle style = cell_style(c.attribute, 0);
        EXPECT_EQ(style.invisible, c.invisible) << int(c.attribute);
        EXPECT_EQ(style.reverse, c.reverse) << int(c.attribute);
        EXPECT_EQ(style.underline, c.underline) << int(c.attribute);
        EXPECT_EQ(style.bold, c.bold) << int(c.attribute);
        EXPECT_EQ(style.blink, c.blink) << int(c.attribute);
    }
}

// PC 12 is ANSI 9 with sixteen colours, and ANSI 1 with eight, where the bright bit is dropped.
TEST(CellStyle, BorderColoursUseTheBrightColoursWhereThereAreSixteen)
{
    EXPECT_EQ(terminal_colour_of_pc(12, 16), 9);  // light red
    EXPECT_EQ(terminal_colour_of_pc(12, 8), 1);
    EXPECT_EQ(terminal_colour_of_pc(1, 16), 4);
}
