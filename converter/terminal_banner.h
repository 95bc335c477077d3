// The banner on the controlling terminal. On the PC the banner went straight to the display and
// never into redirected output; here the display row that holds it is written to the controlling
// terminal (not to standard output), in its colours, with code page 437 as UTF-8.
#pragma once

#include "pc/cp437.h"
#include "pc/pc.h"

// Longest SGR sequence of one cell (ESC [ 0 ; 9 F ; 4 B ; 5 m) and longest UTF-8 glyph.
constexpr int terminal_cell_max = 12 + cp437_utf8_max;
// A whole row, then ESC [ 0 m and the new line.
constexpr int terminal_row_capacity = pc_columns * terminal_cell_max + 5;

// The terminal form of display row (1-25): a colour sequence wherever the attribute changes,
// the glyphs, a reset and a new line. Returns the length written to out.
int terminal_row_text(int row, char* out);

// Writes that text to the controlling terminal; nothing when the program has none.
void show_row_on_terminal(int row);
