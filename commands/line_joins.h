// Self-joining lines: the arms of the line-drawing characters of the style in frame_chars, and
// the character of that style that joins the lines meeting at a cell.
#pragma once

#include <cstdint>

// The directions a line character reaches out to its neighbours.
enum LineArm : uint8_t {
    arm_up = 8,
    arm_left = 4,
    arm_down = 2,
    arm_right = 1,
};

// The arms of c when it is one of the eleven line characters of the selected style; 0 for any
// other character, those of the other style included.
uint8_t line_arms(uint8_t c);

// The character of the selected style for a cell whose neighbours connect in these directions:
// a straight line for one or two opposite neighbours, else the corner, T or cross with exactly
// those arms; 0 when no neighbour connects.
uint8_t join_char(bool up, bool left, bool down, bool right);
