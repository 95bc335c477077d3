// Colours and attributes: the ColourState of the direct writers, the attribute rule, the border.
#pragma once

#include <cstdint>

// The current colours. The attribute is derived by the attribute rule, never set on its own.
struct ColourState {
    uint8_t background = 0;  // 0-7
    uint8_t attribute = 0;   // background x 16 + foreground, blink in bit 7
    uint8_t foreground = 0;  // 0-15, or 16-31 for the same colour blinking
    uint8_t border = 0;      // 0-15
};

extern ColourState colours;

// The attribute that a foreground (0-31) and a background give, in 8-bit arithmetic.
uint8_t colour_attribute(uint8_t foreground, uint8_t background);

void set_colours(int foreground, int background, int border);
void clear_screen();
void set_border(int border);
void attr_split(int attribute, int& foreground, int& background);
