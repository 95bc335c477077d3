// The picture an import fills.
#include "art/art_canvas.h"

#include <algorithm>

// Assigning a fresh ArtCanvas resets every flag, including approximated, replaced and own_font,
// which the clear below leaves alone. The clear then fills the cells with spaces in light grey,
// because the default cells are all zero bytes.
void art_canvas_start(ArtCanvas& canvas, int first_row)
{
    canvas = ArtCanvas{};
    canvas.first_row = first_row;
    art_canvas_clear(canvas, art_blank_attribute);
}

void art_canvas_put(ArtCanvas& canvas, int row, int column, uint8_t character, uint8_t attribute)
{
    if (row < 0 || column < 0) return;
    // The extents grow before any clipping, so they count cells the picture cannot show. For
    // example, row 30 with first_row 0 makes rows 31, but nothing is drawn because screen row 30
    // is past the 25 shown.
    canvas.rows = std::max(canvas.rows, row + 1);
    canvas.columns = std::max(canvas.columns, column + 1);
    // A cell right of the picture marks cut_right even when its row lies outside the shown rows.
    if (column >= pc_columns) {
        canvas.cut_right = true;
        return;
    }
    const int screen_row = row - canvas.first_row;
    if (screen_row < 0 || screen_row >= pc_rows) return;
    // Each cell is two bytes, character then attribute, in row-major order; screen row 2, column 3
    // lands at (2 * 80 + 3) * 2 = 326.
    uint8_t* cell = canvas.cells + (screen_row * pc_columns + column) * 2;
    cell[0] = character;
    cell[1] = attribute;
}

// Leaves rows, columns and cut_right unchanged; from >= to, or a row not shown, writes nothing.
void art_canvas_erase(ArtCanvas& canvas, int row, int from, int to, uint8_t attribute)
{
    const int screen_row = row - canvas.first_row;
    if (screen_row < 0 || screen_row >= pc_rows) return;
    for (int column = std::max(from, 0); column < std::min(to, pc_columns); column++) {
        uint8_t* cell = canvas.cells + (screen_row * pc_columns + column) * 2;
        cell[0] = art_blank_character;
        cell[1] = attribute;
    }
}

// Keeps first_row and the colour, character and font flags.
void art_canvas_clear(ArtCanvas& canvas, uint8_t attribute)
{
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        canvas.cells[i] = art_blank_character;
        canvas.cells[i + 1] = attribute;
    }
    canvas.rows = 0;
    canvas.columns = 0;
    canvas.cut_right = false;
}
