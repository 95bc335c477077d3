// Cell copies for the box modes.
#include "commands/box_mode_cells.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"

namespace {

// Copies the character byte and then the attribute byte of one display cell; copy_column goes
// through here cell by cell because a column's cells are not next to each other in display memory.
void copy_cell(int from_row, int from_column, int to_row, int to_column)
{
    video_write_byte(cell_offset(to_row, to_column), video_read_byte(cell_offset(from_row, from_column)));
    video_write_byte(attr_offset(to_row, to_column), video_read_byte(attr_offset(from_row, from_column)));
}

// Writes the image's bytes back at the same offsets they have on the display, so the cell at (row,
// column) shows exactly what the image holds there.
void show_cell(const ScreenImage& image, int row, int column)
{
    video_write_byte(cell_offset(row, column), image.bytes[cell_offset(row, column)]);
    video_write_byte(attr_offset(row, column), image.bytes[attr_offset(row, column)]);
}

}  // namespace

void take_background(ScreenImage& background)
{
    // The display goes into the screen buffer first so that buf_save stores the picture as it is
    // now, not whatever the buffer last held.
    save_screen(screen_buffer);
    buf_save(background);
}

void blank_image_cells(ScreenImage& image, int top, int left, int bottom, int right, uint8_t attribute)
{
    // Bounds are inclusive; with top above bottom or left beyond right nothing is written. 32 is
    // the space character.
    for (int row = top; row <= bottom; row++) {
        for (int column = left; column <= right; column++) {
            image.bytes[cell_offset(row, column)] = 32;
            image.bytes[attr_offset(row, column)] = attribute;
        }
    }
}

void blank_ring(ScreenImage& image, uint8_t attribute)
{
    // Four strips one cell outside the box: top row, bottom row, left column, right column; the
    // corners are written twice, with the same values.
    blank_image_cells(image, box.top - 1, box.left - 1, box.top - 1, box.right + 1, attribute);
    blank_image_cells(image, box.bottom + 1, box.left - 1, box.bottom + 1, box.right + 1, attribute);
    blank_image_cells(image, box.top - 1, box.left - 1, box.bottom + 1, box.left - 1, attribute);
    blank_image_cells(image, box.top - 1, box.right + 1, box.bottom + 1, box.right + 1, attribute);
}

void copy_row(int from_row, int to_row, int first, int last)
{
    if (last < first) return;
    // Each cell is two bytes, a character and an attribute, so columns 3 to 7 move (7 - 3 + 1) * 2
    // = 10 bytes in one call.
    video_move_bytes(cell_offset(to_row, first), cell_offset(from_row, first),
                     static_cast<uint16_t>((last - first + 1) * 2));
}

void shift_columns(int top, int bottom, int first, int last, int by)
{
    if (last < first) return;
    // With first 4, last 9 and by 1, each row moves 12 bytes so that they land on columns 5 to 10.
    for (int row = top; row <= bottom; row++)
        video_move_bytes(cell_offset(row, first + by), cell_offset(row, first),
                         static_cast<uint16_t>((last - first + 1) * 2));
}

void copy_column(int from_column, int to_column, int first, int last)
{
    // No empty check is needed here: with last before first the loop runs zero times.
    for (int row = first; row <= last; row++) copy_cell(row, from_column, row, to_column);
}

void show_row(const ScreenImage& image, int row, int first, int last)
{
    if (last < first) return;
    video_write_bytes(cell_offset(row, first), image.bytes + cell_offset(row, first),
                      static_cast<uint16_t>((last - first + 1) * 2));
}

void show_column(const ScreenImage& image, int column, int first, int last)
{
    for (int row = first; row <= last; row++) show_cell(image, row, column);
}

void show_ring(const ScreenImage& image)
{
    show_row(image, box.top - 1, box.left - 1, box.right + 1);
    show_row(image, box.bottom + 1, box.left - 1, box.right + 1);
    show_column(image, box.left - 1, box.top - 1, box.bottom + 1);
    show_column(image, box.right + 1, box.top - 1, box.bottom + 1);
}

bool ring_on_screen()
{
    // Rows and columns count from 1, so top of at least 2 keeps the ring's top row at row 1 or
    // lower. The last two tests still accept an empty inside: top 2 with bottom 1 gives ring rows
    // 1 and 2.
    return box.top >= 2 && box.left >= 2 && box.bottom + 1 <= pc_rows && box.right + 1 <= pc_columns &&
           box.bottom + 1 >= box.top && box.right + 1 >= box.left;
}
