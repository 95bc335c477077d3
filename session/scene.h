// The shape every command shares: remember the cursor and the colours, snapshot the display,
// prompt in the prompt area, do the work, put everything back. Prompts are drawn only when
// the user can see them: never in quiet playback.
#pragma once

#include <cstdint>

#include "screen/colours.h"
#include "screen/screen_image.h"

// What a command takes over while it runs and gives back.
struct Scene {
    int row = 1;
    int column = 1;
    ColourState colours;
    ScreenImage picture;  // the display as it was
};

// Remembers the cursor and the colours and snapshots the display.
void scene_open(Scene& scene);
// Puts the display, the cursor and the colours back.
void scene_close(const Scene& scene);
// Puts the cursor and the colours back, for a command that changed the picture itself.
void scene_return(const Scene& scene);

// The colours of the prompt area's text: questions, notices, warnings, and errors.
struct PromptColours {
    uint8_t foreground;
    uint8_t background;
};
constexpr PromptColours question_colours{colour_bright_white, colour_blue};
constexpr PromptColours notice_colours{colour_yellow, colour_black};
constexpr PromptColours warning_colours{colour_bright_white, colour_red};
constexpr PromptColours error_colours{colour_red, colour_black};
constexpr uint8_t prompt_frame_colour = colour_light_green;

// The prompt frame from row 1, column 1, rows high and columns wide, in light green on black,
// its inside blank in the text colours, which are then in force (the border stays). Nothing in
// quiet playback. The buf_ form composes it in the screen buffer.
void prompt_frame(int rows, int columns, PromptColours text = question_colours);
void buf_prompt_frame(int rows, int columns, PromptColours text = question_colours);
// Text at a row of the prompt area, from column 2. Nothing in quiet playback.
void prompt_line(int row, const char* text);
