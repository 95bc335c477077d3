// Colours and attributes: the ColourState of the direct writers, the attribute rule, the border.
#pragma once

#include <cstdint>

// The PC text palette. A foreground plus colour_blink is the same colour blinking.
enum PcColour : uint8_t {
    colour_black,
    colour_blue,
    colour_green,
    colour_cyan,
    colour_red,
    colour_magenta,
    colour_brown,
    colour_light_grey,
    colour_dark_grey,
    colour_light_blue,
    colour_light_green,
    colour_light_cyan,
    colour_light_red,
    colour_light_magenta,
    colour_yellow,
    colour_bright_white,
    colour_blink,
};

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
