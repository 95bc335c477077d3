// The picture for today's terminals: the same cells and colours as the converted stream, but
// every character as its code page 437 glyph in UTF-8 and every row ending in a line end, so
// that it shows right with a plain copy to a UTF-8 terminal of any width.
#pragma once

#include <cstdint>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screen/ansi_output.h"

// Longest colour sequence of a cell: ESC [ 0 ; 9 F ; 4 B ; 5 m.
constexpr int utf8_sequence_max = ansi_attribute_sequence_max;
// A row: every cell a change of colour and its longest glyph, then ESC [ 0 m and the line end.
constexpr int utf8_row_max = pc_columns * (utf8_sequence_max + cp437_utf8_max) + 5;

// Writes the 2000 cells (character, attribute) row by row: a colour sequence at the start of
// each row and wherever the attribute changes (bright foregrounds in the terminal's bright
// colours, the blink bit as blink), the glyphs (0 as a space), then a reset and a line end.
void convert_picture_utf8(const uint8_t* cells, bool ice = false);
