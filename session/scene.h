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
// Remembers the cursor and the colours only, for a prompt that puts back a picture kept
// elsewhere (scene_return then gives them back).
void scene_remember(Scene& scene);

// A scene that takes over the screen buffer as well, for a whole screen composed there and
// shown at once: the buffer's picture, cursor and colours are put back too.
struct BufferScene {
    Scene display;
    ScreenImage buffer;
    uint8_t buffer_row = 0;  // the buffer cursor as the buffer keeps it (a wrap may be pending)
    uint8_t buffer_column = 0;
    ColourState buffer_colours;
};
void buffer_scene_open(BufferScene& scene);
void buffer_scene_close(const BufferScene& scene);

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
// The colours DOS's own prompt comes back in.
constexpr PromptColours dos_colours{colour_light_grey, colour_black};

// The prompt frame from row 1, column 1, rows high and columns wide, in light green on black,
// its inside blank in the text colours, which are then in force (the border stays). Nothing in
// quiet playback. The buf_ form composes it in the screen buffer.
void prompt_frame(int rows, int columns, PromptColours text = question_colours);
void buf_prompt_frame(int rows, int columns, PromptColours text = question_colours);
// Text at a row of the prompt area, from column 2. Nothing in quiet playback.
void prompt_line(int row, const char* text);
void prompt_format(int row, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A typed character echoed at the cursor in the colours in force. Nothing in quiet playback.
void prompt_echo(uint8_t character);
// New text in the prompt frame of rows x columns (a second question, an error, a result): its
// inside blanked in the text background, the text colours in force (the border stays), line at
// row 2, column 2. Nothing in quiet playback. The buf_ form composes it in the screen buffer.
void prompt_replace(int rows, int columns, PromptColours text, const char* line);
void buf_prompt_replace(int rows, int columns, PromptColours text, const char* line);

// The way out of the editor to DOS: the screen cleared in DOS's colours, the normal cursor,
// the program ended with code.
[[noreturn]] void leave_to_dos(int code);
