// How a PC attribute byte looks on a terminal: colours through the ANSI palette order, bright
// foregrounds as the bright colours (or bold where only 8 exist), the blink bit as blink, and
// the monochrome adapter's underline, reverse and invisible attributes on a terminal without
// colours.
#pragma once

#include <cstdint>

#include "pc/ansi_colours.h"

struct CellStyle {
    uint8_t foreground = 7;  // terminal colour index: 0-7, or 8-15 on a 16-colour terminal
    uint8_t background = 0;  // 0-7
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;  // shown as an empty cell
};

// colours: how many the terminal has (0 for none: the monochrome adapter's rules).
CellStyle cell_style(uint8_t attribute, int colours);

// The terminal colour index of a PC colour 0-15 (the border), on a terminal of 8 or 16 colours.
uint8_t terminal_colour_of_pc(uint8_t colour, int colours);
