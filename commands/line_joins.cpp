// Self-joining lines. Every character comes from frame_chars, so the style selected last is
// the one recognised and drawn.
#include "commands/line_joins.h"

#include "screen/frames.h"

namespace {

enum LineShape : uint8_t {
    no_line,
    vertical_line,
    horizontal_line,
    upper_left_corner,
    upper_right_corner,
    lower_left_corner,
    lower_right_corner,
    tee_arm_left,
    tee_arm_right,
    tee_arm_up,
    tee_arm_down,
    cross,
    line_shape_count,
};

// Each shape: where frame_chars keeps it (the piece, and the place in it: the T pieces and
// the cross are the junctions kept beside the straight lines) and its arms.
struct ShapePlace {
    uint8_t (FrameChars::*piece)[4];
    uint8_t index;
    uint8_t arms;
};

constexpr ShapePlace shapes[line_shape_count] = {
    {nullptr, 0, 0},                                                       // no line
    {&FrameChars::vertical, 0, arm_up | arm_down},                         // vertical
    {&FrameChars::horizontal, 0, arm_left | arm_right},                    // horizontal
    {&FrameChars::upper_left, 0, arm_down | arm_right},                    // upper-left corner
    {&FrameChars::upper_right, 0, arm_left | arm_down},                    // upper-right corner
    {&FrameChars::lower_left, 0, arm_up | arm_right},                      // lower-left corner
    {&FrameChars::lower_right, 0, arm_up | arm_left},                      // lower-right corner
    {&FrameChars::vertical, 1, arm_up | arm_left | arm_down},              // T with arm left
    {&FrameChars::vertical, 3, arm_up | arm_down | arm_right},             // T with arm right
    {&FrameChars::horizontal, 1, arm_up | arm_left | arm_right},           // T with arm up
    {&FrameChars::horizontal, 3, arm_left | arm_down | arm_right},         // T with arm down
    {&FrameChars::vertical, 2, arm_up | arm_left | arm_down | arm_right},  // cross
};

// The join table, indexed by the connecting neighbours as arm bits (up 8, left 4, down 2,
// right 1).
constexpr LineShape joins[16] = {
    no_line,             // none
    horizontal_line,     // right
    vertical_line,       // down
    upper_left_corner,   // down, right
    horizontal_line,     // left
    horizontal_line,     // left, right
    upper_right_corner,  // left, down
    tee_arm_down,        // left, down, right
    vertical_line,       // up
    lower_left_corner,   // up, right
    vertical_line,       // up, down
    tee_arm_right,       // up, down, right
    lower_right_corner,  // up, left
    tee_arm_up,          // up, left, right
    tee_arm_left,        // up, left, down
    cross,               // all four
};

uint8_t shape_char(LineShape shape)
{
    const ShapePlace& place = shapes[shape];
    return place.piece ? (frame_chars.*place.piece)[place.index] : 0;
}

}  // namespace

uint8_t line_arms(uint8_t c)
{
    for (uint8_t shape = vertical_line; shape < line_shape_count; shape++)
        if (shape_char(static_cast<LineShape>(shape)) == c) return shapes[shape].arms;
    return 0;
}

uint8_t join_char(bool up, bool left, bool down, bool right)
{
    const int index =
        (up ? arm_up : 0) | (left ? arm_left : 0) | (down ? arm_down : 0) | (right ? arm_right : 0);
    return shape_char(joins[index]);
}
