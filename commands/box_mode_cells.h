// The cell work of the box modes. The modes change display memory through its byte access
// (a run of cells along a row in one go), and only along the rows and columns a step touches;
// where a step uncovers the picture it shows the background image, the picture as the mode
// began.
#pragma once

#include <cstdint>

#include "screen/screen_image.h"

// The background image: the display as it is now (through the screen buffer).
void take_background(ScreenImage& background);
// Blanks in attribute into the cells of image from (top, left) to (bottom, right).
void blank_image_cells(ScreenImage& image, int top, int left, int bottom, int right, uint8_t attribute);
// Blanks in attribute into the cells of image on the box's frame ring.
void blank_ring(ScreenImage& image, uint8_t attribute);

// Copies the display cells of row from_row, columns first to last, into row to_row.
void copy_row(int from_row, int to_row, int first, int last);
// Copies the display cells of column from_column, rows first to last, into column to_column.
void copy_column(int from_column, int to_column, int first, int last);
// Moves the display cells of columns first to last by columns (one to the left or right), in
// each row from top to bottom: the cells are read before they are overwritten.
void shift_columns(int top, int bottom, int first, int last, int by);

// Shows the cells of image in row, columns first to last, on the display.
void show_row(const ScreenImage& image, int row, int first, int last);
// Shows the cells of image in column, rows first to last, on the display.
void show_column(const ScreenImage& image, int column, int first, int last);
// Shows the cells of image on the box's frame ring on the display.
void show_ring(const ScreenImage& image);

// The box's frame ring lies on the screen, so the modes can work on it.
bool ring_on_screen();
