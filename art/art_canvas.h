// The picture an import fills: the art's rows from a first row on, 25 of them, cut at column
// 80, and what the art held besides (its height, content cut on the right, colours the PC
// lacks), so that nothing is lost without a word.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// A cell of the picture that nothing has written: a space, light grey on black.
constexpr uint8_t art_blank_character = 32;
constexpr uint8_t art_blank_attribute = 7;

struct ArtCanvas {
    uint8_t cells[pc_screen_bytes] = {};  // the picture: rows first_row.. of the art
    int first_row = 0;                    // the art's row (from 0) shown on the picture's row 1
    int rows = 0;                         // rows the art fills: the last one written, plus one
    int columns = 0;                      // columns it fills: the last one written, plus one
    bool cut_right = false;               // a cell right of column 80 was written
    bool approximated = false;            // a colour was given the nearest PC colour
    bool replaced = false;                // a character code page 437 lacks became '?'
    bool bright_backgrounds = false;      // the art means the blink bit as a bright background
    bool own_font = false;                // the art carries a font of its own, not kept
};

// Blank cells throughout; first_row as asked.
void art_canvas_start(ArtCanvas& canvas, int first_row);

// Writes a cell at the art's row and column (from 0); cells outside the picture are counted.
void art_canvas_put(ArtCanvas& canvas, int row, int column, uint8_t character, uint8_t attribute);

// Blanks, in attribute, the cells of the art's row from column from up to (not including) to.
void art_canvas_erase(ArtCanvas& canvas, int row, int from, int to, uint8_t attribute);

// Every cell blank in attribute, and nothing counted yet, as after a clear screen.
void art_canvas_clear(ArtCanvas& canvas, uint8_t attribute);
