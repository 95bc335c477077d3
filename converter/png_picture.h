// The picture as a PNG image, drawn by libansilove as the editor's display shows it: the 8x16
// code page 437 font without a ninth column, the 16 PC colours, and blinking cells drawn steady
// on their own background (the blink bit is blink, never a bright background).
#pragma once

#include <cstdint>
#include <vector>

#include "pc/pc.h"

constexpr int png_cell_width = 8;
constexpr int png_cell_height = 16;
constexpr int png_width = pc_columns * png_cell_width;
constexpr int png_height = pc_rows * png_cell_height;

// Draws the 2000 cells (character, attribute) and puts the PNG file's bytes into the
// standard-output buffer. Returns nullptr, or the library's reason when it could not draw.
// With ice the blink bit means a bright background, else blinking cells are drawn steady.
const char* convert_picture_png(const uint8_t* cells, bool ice = false);

// Draws the cells as convert_picture_png does into png, the PNG file's bytes.
const char* draw_picture_png(const uint8_t* cells, std::vector<uint8_t>& png, bool ice = false);
