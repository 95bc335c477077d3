// The banner on the controlling terminal. On the PC the banner went straight to the display and
// never into redirected output; here the display row that holds it is written to the controlling
// terminal (not to standard output), in its colours, with code page 437 as UTF-8.
#pragma once

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screen/ansi_output.h"

// Longest form of one cell: the attribute's sequence and the longest UTF-8 glyph.
constexpr int terminal_cell_max = ansi_attribute_sequence_max + cp437_utf8_max;
// A whole row, then the sequence back to normal and the new line.
constexpr int terminal_row_capacity = pc_columns * terminal_cell_max + static_cast<int>(sizeof ansi_normal);

// The terminal form of display row (1-25): the attribute's sequence wherever it changes, the
// glyphs, the sequence back to normal and a new line. Returns the length written to out.
int terminal_row_text(int row, char* out);

// Writes that text to the console device, the controlling terminal; nothing when the program
// has none.
void show_row_on_terminal(int row);
