// PC attributes to terminal cell styles.
#include "term/cell_style.h"

uint8_t terminal_colour_of_pc(uint8_t colour, int colours)
{
    // Bit 3 is brightness: on 16 colours the PC colour 12 becomes its base colour plus 8, on 8
    // colours just the base.
    const uint8_t base = ansi_colour_of_pc[colour & 7];
    return (colour & 8) && colours >= 16 ? static_cast<uint8_t>(base + 8) : base;
}

CellStyle cell_style(uint8_t attribute, int colours)
{
    CellStyle style;
    style.blink = (attribute & 0x80) != 0;
    const bool bright = (attribute & 0x08) != 0;
    if (colours == 0) {
        // Monochrome adapter: no colours, only these looks.
        style.invisible = (attribute & 0x77) == 0x00;
        // The mask 0x77 leaves out the blink and bright bits, so 0xF0 still counts as reverse.
        style.reverse = (attribute & 0x77) == 0x70;
        style.underline = (attribute & 0x07) == 0x01;
        style.bold = bright;
        return style;
    }
    style.foreground = terminal_colour_of_pc(attribute & 0x0F, colours);
    // Bit 7 is blink, so a background is never bright.
    style.background = ansi_colour_of_pc[(attribute >> 4) & 7];
    style.bold = bright && colours < 16;
    return style;
}
