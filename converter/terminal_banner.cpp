// The banner on the controlling terminal.
#include "converter/terminal_banner.h"

#include <cstdio>

#include "pc/cp437.h"
#include "screen/ansi_output.h"
#include "screen/cells.h"

namespace {

// ESC [ 0 ; colour ; colour [; 5] m: the bright foregrounds take the terminal's bright colours.
int attribute_sequence(uint8_t attribute, char* out)
{
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4 & 0x07;
    const int blink = attribute >> 7;
    const int foreground_code = (foreground < 8 ? 30 : 90) + ansi_colour_digit[foreground & 7];
    return std::snprintf(out, terminal_cell_max + 1, "\x1b[0;%d;%d%sm", foreground_code,
                         40 + ansi_colour_digit[background], blink ? ";5" : "");
}

}  // namespace

int terminal_row_text(int row, char* out)
{
    int length = 0;
    int last_attribute = -1;
    const uint8_t* memory = pc_display_memory();
    for (int column = 1; column <= pc_columns; column++) {
        const uint8_t attribute = memory[attr_offset(row, column)];
        if (attribute != last_attribute) {
            length += attribute_sequence(attribute, out + length);
            last_attribute = attribute;
        }
        length += cp437_utf8(memory[cell_offset(row, column)], out + length);
    }
    for (const char* end = "\x1b[0m\n"; *end; end++) out[length++] = *end;
    return length;
}

void show_row_on_terminal(int row)
{
    std::FILE* terminal = std::fopen("/dev/tty", "r+b");
    if (!terminal) return;
    char text[terminal_row_capacity];
    const int length = terminal_row_text(row, text);
    std::fwrite(text, 1, static_cast<size_t>(length), terminal);
    std::fclose(terminal);
}
