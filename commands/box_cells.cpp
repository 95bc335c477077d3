// The box's cells in the screen buffer.
#include "commands/box_cells.h"

#include "screen/screen.h"

void open_working_copy(Scene& scene)
{
    // The scene is opened before its picture is loaded into the buffer.
    scene_open(scene);
    buf_load(scene.picture);
}

void show_working_copy(const Scene& scene, int row, int column)
{
    // The buffer's colours and cursor are set before it is shown; set_colours then puts the
    // scene's colours in force on the display itself.
    buf_set_colours(scene.colours.foreground, scene.colours.background, scene.colours.border);
    buf_set_cursor(row, column);
    show_screen_buffer();
    set_colours(scene.colours.foreground, scene.colours.background, scene.colours.border);
}

// Returns a reference, so callers write a cell by assigning to it.
uint8_t& cell_character(int row, int column) { return screen_buffer.bytes[cell_offset(row, column)]; }

uint8_t& cell_attribute(int row, int column) { return screen_buffer.bytes[attr_offset(row, column)]; }

bool box_row(int row) { return row >= box.top && row <= box.bottom; }

bool box_bottom_row_blank()
{
    // Only characters are compared, so a row of coloured spaces counts as blank.
    for (int column = box.left; column <= box.right; column++)
        if (cell_character(box.bottom, column) != ' ') return false;
    return true;
}

namespace {

// A cell of the screen buffer to another row of its column, from first as everywhere.
void copy_row_cell(int from_row, int to_row, int column)
{
    cell_character(to_row, column) = cell_character(from_row, column);
    cell_attribute(to_row, column) = cell_attribute(from_row, column);
}

}  // namespace

void shift_rows_down(int row)
{
    // Bottom up, so each row is read before it is overwritten: row 3 with a bottom of 5 gives 5
    // from 4, then 4 from 3, and row 3 keeps its cells.
    for (int r = box.bottom; r > row; r--)
        for (int column = box.right; column >= box.left; column--) copy_row_cell(r - 1, r, column);
}

void shift_rows_up(int row)
{
    // Top down: row from row + 1, up to bottom - 1 from bottom, so the bottom row is left as it
    // was.
    for (int r = row; r < box.bottom; r++)
        for (int column = box.left; column <= box.right; column++) copy_row_cell(r + 1, r, column);
}

void blank_cells(int row, int first, uint8_t attribute)
{
    for (int column = first; column <= box.right; column++) {
        cell_character(row, column) = ' ';
        cell_attribute(row, column) = attribute;
    }
}

RowCells save_row(int row)
{
    RowCells cells;
    for (int column = box.left; column <= box.right; column++) {
        // Column 1 goes to index 0; entries outside the box stay zero.
        cells.characters[column - 1] = cell_character(row, column);
        cells.attributes[column - 1] = cell_attribute(row, column);
    }
    return cells;
}

void put_row(int row, const RowCells& cells)
{
    for (int column = box.left; column <= box.right; column++) {
        cell_character(row, column) = cells.characters[column - 1];
        cell_attribute(row, column) = cells.attributes[column - 1];
    }
}
