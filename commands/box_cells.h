// The box's cells in the screen buffer: the working copy in which the editing commands change
// the picture off the display, shown in one step when they are done (which also removes any
// prompt drawn meanwhile). Rows are edited between the box's left and right columns only, and a
// row pushed below the box's bottom row is lost.
#pragma once

#include <cstdint>

#include "pc/pc.h"
#include "session/box_region.h"
#include "session/scene.h"

// The scene opened, and the display copied into the screen buffer as the working copy.
void open_working_copy(Scene& scene);
// The working copy shown, the scene's colours in force again and the cursor at (row, column).
void show_working_copy(const Scene& scene, int row, int column);

// A cell of the working copy, 1-based.
uint8_t& cell_character(int row, int column);
uint8_t& cell_attribute(int row, int column);

// Calls change(character, attribute) on every cell of the box, row by row, left to right.
template <typename Change>
void change_box_cells(Change change)
{
    for (int row = box.top; row <= box.bottom; row++)
        for (int column = box.left; column <= box.right; column++)
            change(cell_character(row, column), cell_attribute(row, column));
}

// The row is one of the box's rows.
bool box_row(int row);
// Every cell of the box's bottom row holds a space; attributes do not count.
bool box_bottom_row_blank();
// The box's rows from row down move one row down; the bottom row's cells are lost.
void shift_rows_down(int row);
// The box's rows below row move one row up over it; the bottom row keeps its cells.
void shift_rows_up(int row);
// The cells of a row from column first to the box's right column become spaces in attribute.
void blank_cells(int row, int first, uint8_t attribute);

// The cells of one row between the box's left and right columns, indexed by column - 1.
struct RowCells {
    uint8_t characters[pc_columns] = {};
    uint8_t attributes[pc_columns] = {};
};
RowCells save_row(int row);
void put_row(int row, const RowCells& cells);
