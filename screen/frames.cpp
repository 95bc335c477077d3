// Frames and fills.
#include "screen/frames.h"

#include "pc/pc.h"
#include "screen/screen_buffer.h"
#include "screen/services.h"
#include "screen/text_output.h"

FrameChars frame_chars;
uint8_t double_line = 0;

namespace {

constexpr FrameChars single_set = {
    {0xB3, 0xB4, 0xC5, 0xC3},  // vertical
    {0xC4, 0xC1, 0xC5, 0xC2},  // horizontal
    {0xDA, 0xC5, 0xC3, 0xC2},  // upper_left
    {0xBF, 0xC5, 0xB4, 0xC2},  // upper_right
    {0xC0, 0xC5, 0xC3, 0xC1},  // lower_left
    {0xD9, 0xC5, 0xB4, 0xC1},  // lower_right
};

constexpr FrameChars double_set = {
    {0xBA, 0xB9, 0xCE, 0xCC},  // vertical
    {0xCD, 0xCA, 0xCE, 0xCB},  // horizontal
    {0xC9, 0xCE, 0xCC, 0xCB},  // upper_left
    {0xBB, 0xCE, 0xB9, 0xCB},  // upper_right
    {0xC8, 0xCE, 0xCC, 0xCA},  // lower_left
    {0xBC, 0xCE, 0xB9, 0xCA},  // lower_right
};

// The nine steps of a frame, shared by the display and the buffer writers. The order of the
// corners decides what a one-row or one-column frame shows.
template <typename GetCursor, typename SetCursor, typename PutChar>
void trace_frame(int top, int left, int bottom, int right, GetCursor get, SetCursor set, PutChar put)
{
    int row = 0;
    int column = 0;
    get(row, column);
    set(top, left);
    put(frame_chars.upper_left[0]);
    set(bottom, right);
    put(frame_chars.lower_right[0]);
    set(top, right);
    put(frame_chars.upper_right[0]);
    set(bottom, left);
    put(frame_chars.lower_left[0]);
    set(top, left + 1);
    for (int i = 0; i < right - left - 1; i++) put(frame_chars.horizontal[0]);
    set(bottom, left + 1);
    for (int i = 0; i < right - left - 1; i++) put(frame_chars.horizontal[0]);
    for (int i = 1; i < bottom - top; i++) {
        set(top + i, left);
        put(frame_chars.vertical[0]);
        set(top + i, right);
        put(frame_chars.vertical[0]);
    }
    set(row, column);
}

}  // namespace

void select_line_style(int double_style)
{
    frame_chars = double_style ? double_set : single_set;
    double_line = double_style ? 1 : 0;
}

void draw_frame(int top, int left, int bottom, int right)
{
    trace_frame(top, left, bottom, right, get_cursor, set_cursor, put_char);
}

void buf_draw_frame(int top, int left, int bottom, int right)
{
    // The raw cursor is put back as well: a pending wrap (column 81) would not survive
    // buf_set_cursor, which folds it to column 1.
    const uint8_t row = buffer_row;
    const uint8_t column = buffer_column;
    trace_frame(top, left, bottom, right, buf_get_cursor, buf_set_cursor, buf_put_char);
    buffer_row = row;
    buffer_column = column;
}

void fill_region(int top, int left, int bottom, int right, int background)
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    bios_scroll_up(0, static_cast<uint8_t>(background * 16), top, left, bottom - 2, right - 2);
    set_cursor(row, column);
}

void buf_fill_region(int top, int left, int bottom, int right, int colour)
{
    const uint8_t row = buffer_row;
    const uint8_t column = buffer_column;
    const uint8_t foreground = buffer_colours.foreground;
    const uint8_t background = buffer_colours.background;
    buf_set_colours(colour, colour, buffer_colours.border);
    for (int r = top + 1; r < bottom; r++) {
        buf_set_cursor(r, left + 1);
        for (int c = left + 1; c < right; c++) buf_put_char(' ');
    }
    buf_set_colours(foreground, background, buffer_colours.border);
    buffer_row = row;
    buffer_column = column;
}
