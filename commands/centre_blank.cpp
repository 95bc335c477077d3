// Alt-K and Alt-L.
#include "commands/centre_blank.h"

#include "commands/box_cells.h"

// The text runs from the row's first to its last non-space inside the box, inner spaces and
// each cell's attribute kept. When the blanks around it cannot be shared evenly, the right side
// gets the extra one; every blank of the row takes the current attribute.
void centre_line(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    const int row = scene.row;
    const int width = box.right - box.left + 1;
    int leading = 0;
    while (leading < width && cell_character(row, box.left + leading) == ' ') leading++;
    int trailing = 0;
    while (trailing < width && cell_character(row, box.right - trailing) == ' ') trailing++;
    const int length = width - leading - trailing;
    const int margin = (leading + trailing) / 2;
    const RowCells text = save_row(row);
    blank_cells(row, box.left, scene.colours.attribute);
    for (int i = 0; i < length; i++) {
        const int from = box.left + leading + i - 1;
        cell_character(row, box.left + margin + i) = text.characters[from];
        cell_attribute(row, box.left + margin + i) = text.attributes[from];
    }
    show_working_copy(scene, scene.row, scene.column);
}

void blank_nuls(int, char**)
{
    Scene scene;
    open_working_copy(scene);
    change_box_cells([](uint8_t& character, uint8_t&) {
        if (character == 0) character = ' ';
    });
    show_working_copy(scene, scene.row, scene.column);
}
