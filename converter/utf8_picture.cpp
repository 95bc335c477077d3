// The picture for today's terminals.
#include "converter/utf8_picture.h"

#include <cstring>

#include "converter/vestroke.h"
#include "screen/ansi_output.h"
#include "screen/cells.h"

static_assert(pc_rows * utf8_row_max <= ansi_output_capacity, "a UTF-8 picture must leave in one write");

namespace {

// The whole attribute after a reset, so that nothing carries over from the cell before. With
// ice the blink bit is a bright background (100-107) instead.
void put_attribute(uint8_t attribute, bool ice)
{
    char sequence[ansi_attribute_sequence_max + 1];
    ansi_attribute_sequence(ice ? static_cast<uint8_t>(attribute & ~attribute_blink) : attribute, sequence);
    if (ice && (attribute & attribute_blink)) {
        // ESC [ 0 ; f ; 4b m: the background's 4 becomes 10.
        char* background = std::strrchr(sequence, ';') + 1;
        std::memmove(background + 2, background + 1, std::strlen(background));
        background[0] = '1';
        background[1] = '0';
    }
    ansi_put_text(sequence);
}

}  // namespace

void convert_picture_utf8(const uint8_t* cells, bool ice)
{
    for (int row = 1; row <= pc_rows; row++) {
        // Each row starts after the reset that ended the one before.
        int last_attribute = -1;
        for (int column = 1; column <= pc_columns; column++) {
            const uint8_t attribute = cells[attr_offset(row, column)];
            if (attribute != last_attribute) {
                put_attribute(attribute, ice);
                last_attribute = attribute;
            }
            char glyph[cp437_utf8_max];
            const int length = cp437_utf8(cells[cell_offset(row, column)], glyph);
            for (int i = 0; i < length; i++) ansi_put_byte(static_cast<uint8_t>(glyph[i]));
        }
        ansi_put_text("\x1b[0m\n");
    }
}
