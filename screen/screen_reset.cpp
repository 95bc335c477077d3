// The library's globals as at program start.
#include "screen/screen.h"

#include "pc/pc.h"
#include "screen/ansi_output.h"

// Also forgets the equipment field and resets the ANSI output state, so later reads and output
// start as at program start.
void screen_reset()
{
    video_segment = colour_segment;
    colours = ColourState{};
    buffer_colours = ColourState{};
    screen_buffer = ScreenImage{};
    buffer_row = 0;
    buffer_column = 0;
    frame_chars = FrameChars{};
    double_line = 0;
    reset_equipment();
    ansi_output_reset(nullptr);
}
