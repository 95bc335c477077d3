// Frames in the single- and double-line styles, on the display and in the screen buffer, and
// the fills that blank a frame's inside.
#pragma once

#include <cstdint>

// Six pieces of four characters: the drawn character, then the junctions that also count as
// that piece where a command looks for an existing line.
struct FrameChars {
    uint8_t vertical[4];
    uint8_t horizontal[4];
    uint8_t upper_left[4];
    uint8_t upper_right[4];
    uint8_t lower_left[4];
    uint8_t lower_right[4];
};
static_assert(sizeof(FrameChars) == 24);

extern FrameChars frame_chars;
extern uint8_t double_line;

void select_line_style(int double_style);
void draw_frame(int top, int left, int bottom, int right);
void buf_draw_frame(int top, int left, int bottom, int right);
void fill_region(int top, int left, int bottom, int right, int background);
void buf_fill_region(int top, int left, int bottom, int right, int colour);
