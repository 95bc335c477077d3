// Frames in both line styles on the display and in the screen buffer, and the fills that blank
// a frame's inside.
#include <cstring>

#include "tests/harness.h"

namespace {

// A selector for select_line_style and the six characters a frame drawn in that style is expected
// to use.
struct StyleCase {
    int selector;
    uint8_t vertical, horizontal, upper_left, upper_right, lower_left, lower_right;
};

const StyleCase styles[] = {
    {0, 0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9},
    {7, 0xBA, 0xCD, 0xC9, 0xBB, 0xC8, 0xBC},
};

// Each test starts on the patterned display with foreground 10 on background 0, which is attribute
// 0x0A.
class ScreenFrames : public PcTest {
protected:
    void SetUp() override
    {
        PcTest::SetUp();
        fill_display_with_pattern();
        set_colours(10, 0, 0);  // attribute 0x0A
    }
};

// The character a frame puts at (row, column), 0 where it puts none.
uint8_t frame_cell(const StyleCase& style, int top, int left, int bottom, int right, int row, int column)
{
    // Later steps overwrite earlier ones: lower_left, then upper_right, lower_right, upper_left.
    if (row == bottom && column == left) return style.lower_left;
    if (row == top && column == right) return style.upper_right;
    if (row == bottom && column == right) return style.lower_right;
    if (row == top && column == left) return style.upper_left;
    // The edge checks leave out the corner cells. In a one-row or one-column frame, the corner
    // returned above stays in place at each end.
    if ((row == top || row == bottom) && column > left && column < right) return style.horizontal;
    if ((column == left || column == right) && row > top && row < bottom) return style.vertical;
    return 0;
}

}  // namespace

// Selector 0 gives the first set and double_line 0. Every other selector tried, even -1 and 0x100,
// gives the second set and double_line 1. So 0x100 is not cut to its low byte.
TEST_F(ScreenFrames, SelectLineStyleFillsTheWholeTable)
{
    const uint8_t single_line[24] = {0xB3, 0xB4, 0xC5, 0xC3, 0xC4, 0xC1, 0xC5, 0xC2, 0xDA, 0xC5, 0xC3, 0xC2,
                                     0xBF, 0xC5, 0xB4, 0xC2, 0xC0, 0xC5, 0xC3, 0xC1, 0xD9, 0xC5, 0xB4, 0xC1};
    const uint8_t double_set[24] = {0xBA, 0xB9, 0xCE, 0xCC, 0xCD, 0xCA, 0xCE, 0xCB, 0xC9, 0xCE, 0xCC, 0xCB,
                                    0xBB, 0xCE, 0xB9, 0xCB, 0xC8, 0xCE, 0xCC, 0xCA, 0xBC, 0xCE, 0xB9, 0xCA};
    const struct {
        int selector;
        const uint8_t* set;
        uint8_t flag;
    } cases[] = {{7, double_set, 1}, {0, single_line, 0}, {-1, double_set, 1}, {0x100, double_set, 1}};
    for (const auto& c : cases) {
        select_line_style(c.selector);
        EXPECT_EQ(0, std::memcmp(&frame_chars, c.set, 24)) << c.selector;
        EXPECT_EQ(double_line, c.flag) << c.selector;
    }
}

// The frames include one-row, one-column, 2 by 2 and single-cell shapes. Every cell off the
// outline must keep its pattern, and the cursor must stay where it was.
TEST_F(ScreenFrames, DrawFrameDrawsEveryCellOfTheOutlineAndNothingElse)
{
    const int frames[][4] = {{1, 1, 3, 45}, {5, 10, 5, 20},  {3, 7, 9, 7},
                             {1, 1, 2, 2},  {10, 3, 24, 80}, {2, 60, 2, 60}};
    for (const StyleCase& style : styles) {
        for (const auto& f : frames) {
            SCOPED_TRACE(testing::Message()
                         << style.selector << ": " << f[0] << "," << f[1] << "," << f[2] << "," << f[3]);
            fill_display_with_pattern();
            select_line_style(style.selector);
            set_cursor(17, 33);
            draw_frame(f[0], f[1], f[2], f[3]);
            EXPECT_EQ(cursor_position(), std::make_pair(17, 33));
            for (int row = 1; row <= 25; row++)
                for (int column = 1; column <= 80; column++) {
                    const uint8_t expected = frame_cell(style, f[0], f[1], f[2], f[3], row, column);
                    if (expected) {
                        ASSERT_EQ(cell_char(row, column), expected) << row << "," << column;
                        ASSERT_EQ(cell_attr(row, column), 0x0A) << row << "," << column;
                    } else {
                        ASSERT_EQ(cell_char(row, column), pattern_char(row, column)) << row << "," << column;
                        ASSERT_EQ(cell_attr(row, column), pattern_attr(row, column)) << row << "," << column;
                    }
                }
        }
    }
}

// With style 0, the one-row frame keeps lower_left at its left end and upper_right at its right
// end. The one-column frame keeps upper_right on top and lower_left at the bottom.
TEST_F(ScreenFrames, OneRowAndOneColumnFramesShowTheLastCornersDrawn)
{
    select_line_style(0);
    draw_frame(5, 10, 5, 20);
    EXPECT_EQ(cell_char(5, 10), 0xC0);
    EXPECT_EQ(cell_char(5, 20), 0xBF);
    EXPECT_EQ(row_text(5, 11, 19), std::string(9, '\xC4'));
    draw_frame(3, 7, 9, 7);
    EXPECT_EQ(cell_char(3, 7), 0xBF);
    EXPECT_EQ(cell_char(9, 7), 0xC0);
    EXPECT_EQ(cell_char(6, 7), 0xB3);
}

// The buffer starts as a copy of the display with the same attribute 0x0A, so the two drawing
// routines must give byte-identical results.
TEST_F(ScreenFrames, BufferedFrameMatchesTheDisplayFrame)
{
    const int frames[][4] = {{1, 1, 3, 45}, {5, 10, 5, 20}, {3, 7, 9, 7}, {1, 1, 2, 2}, {4, 2, 24, 79}};
    for (const StyleCase& style : styles) {
        for (const auto& f : frames) {
            select_line_style(style.selector);
            fill_display_with_pattern();
            ScreenImage image;
            save_screen(image);
            buf_load(image);
            buf_set_colours(10, 0, 0);
            draw_frame(f[0], f[1], f[2], f[3]);
            buf_draw_frame(f[0], f[1], f[2], f[3]);
            EXPECT_EQ(0, std::memcmp(pc.colour_memory, screen_buffer.bytes, pc_screen_bytes))
                << style.selector << ": " << f[0] << "," << f[1] << "," << f[2] << "," << f[3];
        }
    }
}

// A whole-screen frame writes (25,80) without scrolling or moving the cursor, although
// buf_put_char would leave a pending wrap there. Row 13 shows that the inside stays blank.
TEST_F(ScreenFrames, BufferedFrameOfTheWholeScreenDoesNotScroll)
{
    for (const StyleCase& style : styles) {
        select_line_style(style.selector);
        buf_set_colours(15, 1, 0);
        buf_clear();
        buf_set_cursor(12, 12);
        buf_draw_frame(1, 1, 25, 80);
        EXPECT_EQ(buf_char_at(1, 1), style.upper_left);
        EXPECT_EQ(buf_char_at(1, 80), style.upper_right);
        EXPECT_EQ(buf_char_at(25, 1), style.lower_left);
        EXPECT_EQ(buf_char_at(25, 80), style.lower_right);
        EXPECT_EQ(buf_attr_at(25, 80), 0x1F);
        EXPECT_EQ(buf_char_at(24, 1), style.vertical);
        EXPECT_EQ(buf_char_at(2, 80), style.vertical);
        EXPECT_EQ(buffer_row_text(25, 2, 79), std::string(78, static_cast<char>(style.horizontal)));
        EXPECT_EQ(buffer_row_text(13, 2, 79), std::string(78, ' '));
        EXPECT_EQ(buffer_cursor_position(), std::make_pair(12, 12));
    }
}

// The pending wrap at (7,81) outlives the frame. 'b' then lands at (8,1), and the blank at (7,1)
// shows the cursor did not fold back into row 7.
TEST_F(ScreenFrames, BufferedFrameKeepsAPendingWrap)
{
    select_line_style(1);
    buf_clear();
    buf_set_cursor(7, 80);
    buf_put_char('a');
    ASSERT_EQ(buffer_cursor_position(), std::make_pair(7, 81));
    buf_draw_frame(10, 10, 12, 20);
    EXPECT_EQ(buffer_cursor_position(), std::make_pair(7, 81));
    buf_put_char('b');
    EXPECT_EQ(buf_char_at(8, 1), 'b');
    EXPECT_EQ(buf_char_at(7, 1), ' ');
}

// Only cells strictly inside the bounds are blanked; the outline row and column stay. The
// attribute is the background times 16 with foreground 0, so 12 gives 0xC0, and the cursor is
// kept.
TEST_F(ScreenFrames, FillRegionBlanksOnlyTheInsideInBlackOnTheBackground)
{
    struct Case {
        int top, left, bottom, right, background;
        uint8_t attribute;
    };
    const Case cases[] = {{1, 1, 3, 45, 1, 0x10}, {4, 10, 20, 12, 12, 0xC0}, {1, 1, 25, 80, 7, 0x70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << "," << c.left << "," << c.bottom << "," << c.right);
        fill_display_with_pattern();
        set_cursor(9, 9);
        fill_region(c.top, c.left, c.bottom, c.right, c.background);
        EXPECT_EQ(cursor_position(), std::make_pair(9, 9));
        for (int row = 1; row <= 25; row++)
            for (int column = 1; column <= 80; column++) {
                const bool inside = row > c.top && row < c.bottom && column > c.left && column < c.right;
                ASSERT_EQ(cell_char(row, column), inside ? ' ' : pattern_char(row, column))
                    << row << "," << column;
                ASSERT_EQ(cell_attr(row, column), inside ? c.attribute : pattern_attr(row, column))
                    << row << "," << column;
            }
    }
}

// The colour is used for both foreground and background, so 4 gives 0x44 and 12 gives 0xCC.
// Afterwards the buffer colours (14 on 2, 0x2E, border 6) and the pending wrap are as they were.
TEST_F(ScreenFrames, BufferedFillUsesTheColourForBothAndRestoresTheBufferState)
{
    struct Case {
        int top, left, bottom, right, colour;
        uint8_t attribute;
    };
    const Case cases[] = {{1, 1, 3, 45, 1, 0x11}, {4, 10, 20, 12, 12, 0xCC}, {1, 1, 25, 80, 4, 0x44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << "," << c.left << "," << c.bottom << "," << c.right);
        buf_set_colours(14, 2, 6);
        buf_clear();
        buf_set_cursor(9, 80);
        buf_put_char('p');  // a pending wrap must survive the fill
        buf_fill_region(c.top, c.left, c.bottom, c.right, c.colour);
        EXPECT_EQ(buffer_cursor_position(), std::make_pair(9, 81));
        EXPECT_EQ(buffer_colours.foreground, 14);
        EXPECT_EQ(buffer_colours.background, 2);
        EXPECT_EQ(buffer_colours.border, 6);
        EXPECT_EQ(buffer_colours.attribute, 0x2E);
        for (int row = 1; row <= 25; row++)
            for (int column = 1; column <= 80; column++) {
                const bool inside = row > c.top && row < c.bottom && column > c.left && column < c.right;
                // The 'p' at (9,80) survives unless that cell lies inside the filled region.
                const uint8_t character = (row == 9 && column == 80 && !inside) ? 'p' : ' ';
                ASSERT_EQ(buf_char_at(row, column), character) << row << "," << column;
                ASSERT_EQ(buf_attr_at(row, column), inside ? c.attribute : 0x2E) << row << "," << column;
            }
    }
}
