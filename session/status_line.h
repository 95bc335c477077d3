// The editing state shown on the status line below the picture, where the terminal has room
// for one: published to the platform layer, whose terminal binding draws it and acts on mouse
// clicks by it.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// Insert mode, the box, the line style, what the keys go to, the picture's cursor and the
// current attribute, and the last message, as they stand now (the key source keeps the mode and
// the playback's progress there itself).
void publish_status();
// What the next keys asked for go to; every loop that asks for keys says so first. A prompt or
// a help screen shows the picture's cursor and attribute as the last scene remembered them.
void status_activity(PcActivity activity, uint8_t draw_character = 0);
// The command that runs, named while its prompts are open (nullptr: none).
void status_command(const char* name);
// The picture's cursor (1-based) and attribute as a command found them before it prompts.
void status_hold_picture(int row, int column, uint8_t attribute);
// A message the status line keeps for a while after any flash of it is gone.
void status_message(const char* text);
// As at program start.
void status_line_reset();
