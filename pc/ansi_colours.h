// The PC's colours in the order of ANSI terminals (SGR 30-37 and 40-47, terminfo's setaf and
// setab): the PC keeps blue in bit 0 of a colour, ANSI keeps red there.
#pragma once

#include <cstdint>

// The ANSI colour number of each PC colour 0-7 (black, blue, green, cyan, red, magenta, brown,
// light grey); a bright PC colour 8-15 is the same number made bright.
constexpr uint8_t ansi_colour_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC colour of an ANSI colour number 0-7: the same exchange of red and blue, undone.
constexpr int pc_colour_of_ansi(int ansi) { return ansi_colour_of_pc[ansi & 7]; }
