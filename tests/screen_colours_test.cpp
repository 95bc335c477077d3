// The attribute rule, its inverse attr_split, the border and clear_screen.
#include "tests/harness.h"

using ScreenColours = PcTest;

// The cases fit this rule: the low four bits of the foreground, plus the background times 16, with
// a foreground of 16 or more also setting the top bit. So 30 on 1 is 0x80 | 0x10 | 0x0E = 0x9E. A
// background of 8 reaches the same top bit, which is why 4 on 8 gives 0x84.
TEST_F(ScreenColours, SetColoursDerivesTheAttributeAndSetsTheBorder)
{
    struct Case {
        int foreground, background, border;
        uint8_t attribute, stored_border;
    };
    const Case cases[] = {
        {7, 0, 0, 0x07, 0},
        {15, 1, 3, 0x1F, 3},
        {16, 0, 0, 0x80, 0},
        {31, 7, 0, 0xFF, 0},
        {4, 8, 0, 0x84, 0},
        {30, 1, 14, 0x9E, 14},
        {0x107, 0x201, 0x10F, 0x17, 15},  // only the low bytes count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.foreground << "," << c.background);
        set_colours(c.foreground, c.background, c.border);
        EXPECT_EQ(colours.attribute, c.attribute);
        EXPECT_EQ(colours.foreground, static_cast<uint8_t>(c.foreground));
        EXPECT_EQ(colours.background, static_cast<uint8_t>(c.background));
        EXPECT_EQ(colours.border, static_cast<uint8_t>(c.border));
        EXPECT_EQ(pc.adapter.border, c.stored_border);
    }
}

// attr_split turns the top bit back into +16 on the foreground and keeps the background in 0..7.
// So 0x9E gives 30 and 1, and 0xFF gives 31 and 7.
TEST_F(ScreenColours, AttrSplitGivesTheColoursOfTheListedAttributes)
{
    struct Case {
        int attribute, foreground, background;
    };
    const Case cases[] = {{0x1F, 15, 1}, {0x9E, 30, 1}, {0x80, 16, 0},
                          {0x00, 0, 0},  {0x7F, 15, 7}, {0xFF, 31, 7}};
    for (const Case& c : cases) {
        int foreground = -1;
        int background = -1;
        attr_split(c.attribute, foreground, background);
        EXPECT_EQ(foreground, c.foreground) << c.attribute;
        EXPECT_EQ(background, c.background) << c.attribute;
    }
}

// Every one of the 256 attributes splits into a foreground in 0..31 and a background in 0..7, and
// set_colours rebuilds exactly that attribute from them.
TEST_F(ScreenColours, AttrSplitRoundTripsEveryAttribute)
{
    for (int attribute = 0; attribute < 256; attribute++) {
        int foreground = -1;
        int background = -1;
        attr_split(attribute, foreground, background);
        ASSERT_GE(foreground, 0);
        ASSERT_LE(foreground, 31);
        ASSERT_GE(background, 0);
        ASSERT_LE(background, 7);
        set_colours(foreground, background, 0);
        ASSERT_EQ(colours.attribute, attribute) << foreground << "," << background;
    }
}

// Blanks the screen in the current attribute (14 on 4 is 0x4E) and keeps the cursor. The border
// that bios_set_border(0) changed goes back to colours.border, 9.
TEST_F(ScreenColours, ClearScreenBlanksEveryCellAndKeepsTheCursor)
{
    fill_display_with_pattern();
    set_colours(14, 4, 9);
    bios_set_border(0);
    set_cursor(13, 37);
    clear_screen();
    for (int row = 1; row <= 25; row++)
        for (int column = 1; column <= 80; column++) {
            ASSERT_EQ(cell_char(row, column), ' ');
            ASSERT_EQ(cell_attr(row, column), 0x4E);
        }
    EXPECT_EQ(cursor_position(), std::make_pair(13, 37));
    EXPECT_EQ(pc.adapter.border, 9);
}

// 4 on 6 gives 0x64 in buffer_colours only. The direct-write attribute stays 0x1F.
TEST_F(ScreenColours, BufferColoursAreASeparateState)
{
    set_colours(15, 1, 2);
    buf_set_colours(4, 6, 5);
    EXPECT_EQ(colours.attribute, 0x1F);
    EXPECT_EQ(buffer_colours.attribute, 0x64);
    EXPECT_EQ(buffer_colours.border, 5);
    EXPECT_EQ(pc.adapter.border, 2);  // the buffer's border waits for show_screen_buffer
}
