// The banner on the controlling terminal.
#include "converter/terminal_banner.h"

#include <cstring>

#include "pc/dos_devices.h"
#include "screen/ansi_output.h"
#include "screen/cells.h"

// Example: a row all in attribute 0x07 gets one sequence before column 1, then 80 glyphs, the
// reset and the new line.
int terminal_row_text(int row, char* out)
{
    int length = 0;
    // -1 matches no byte, so the first cell always gets its attribute's sequence and the row
    // starts in its own colours.
    int last_attribute = -1;
    const uint8_t* memory = pc_display_memory();
    for (int column = 1; column <= pc_columns; column++) {
        const uint8_t attribute = memory[attr_offset(row, column)];
        if (attribute != last_attribute) {
            length += ansi_attribute_sequence(attribute, out + length);
            last_attribute = attribute;
        }
        length += cp437_utf8(memory[cell_offset(row, column)], out + length);
    }
    // The reset goes in without its terminating zero; the byte that zero takes in
    // terminal_row_capacity is the one the new line uses.
    std::memcpy(out + length, ansi_normal, sizeof ansi_normal - 1);
    length += static_cast<int>(sizeof ansi_normal - 1);
    out[length++] = '\n';
    return length;
}

void show_row_on_terminal(int row)
{
    char text[terminal_row_capacity];
    dos_console_device_write(text, terminal_row_text(row, text));
}
