// The Alt-key dispatcher: one command per Alt-letter scan code, run with in_alt_command set.
// Also the two sounds every command uses.
#pragma once

#include <cstdint>

void alt_command(uint8_t scan, int argc, char** argv);
// The error sound: the bell, unless in quiet playback.
void beep();
// The short tick of the box modes at an edge, unless in quiet playback.
void bump();
