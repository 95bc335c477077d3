// The picture for today's terminals.
#include "converter/utf8_picture.h"

#include "converter/vestroke.h"
#include "screen/ansi_output.h"
#include "screen/cells.h"

static_assert(pc_rows * utf8_row_max <= ansi_output_capacity, "a UTF-8 picture must leave in one write");

namespace {

// The whole attribute after a reset, so that nothing carries over from the cell before:
// ESC [ 0 ; 3f (9f when bright) ; 4b [; 5 when blinking] m.
void put_attribute(uint8_t attribute)
{
    const bool bright = attribute & 0x08;
    ansi_put_text("\x1b[0;");
    ansi_put_byte(bright ? '9' : '3');
    ansi_put_byte(static_cast<uint8_t>('0' + ansi_colour_digit[attribute & 0x07]));
    ansi_put_text(";4");
    ansi_put_byte(static_cast<uint8_t>('0' + ansi_colour_digit[attribute >> 4 & 0x07]));
    if (attribute & attribute_blink) ansi_put_text(";5");
    ansi_put_byte('m');
}

}  // namespace

void convert_picture_utf8(const uint8_t* cells)
{
    for (int row = 1; row <= pc_rows; row++) {
        // Each row starts after the reset that ended the one before.
        int last_attribute = -1;
        for (int column = 1; column <= pc_columns; column++) {
            const uint8_t attribute = cells[attr_offset(row, column)];
            if (attribute != last_attribute) {
                put_attribute(attribute);
                last_attribute = attribute;
            }
            char glyph[cp437_utf8_max];
            const int length = cp437_utf8(cells[cell_offset(row, column)], glyph);
            for (int i = 0; i < length; i++) ansi_put_byte(static_cast<uint8_t>(glyph[i]));
        }
        ansi_put_text("\x1b[0m\n");
    }
}
