// Colours from outside the PC's 16: the nearest PC colour of a 24-bit colour, of one of a
// terminal's 256, and of an art file's own 6-bit palette.
#pragma once

#include <cstdint>

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The 16 PC colours as the VGA shows them (8 bits a channel), PC order.
extern const Rgb pc_rgb[16];

// The PC colour (0-15) nearest to colour.
int nearest_pc_colour(Rgb colour);

// The colour of a terminal's 256-colour index (0-15 the ANSI colours, then the 6x6x6 cube and
// the greys).
Rgb xterm_colour(int index);

// A 6-bit VGA palette entry (0-63 a channel, as art files keep them) in 8 bits a channel.
Rgb vga_colour(const uint8_t* entry);

// The PC colour each of a file's 16 palette entries (16 x 3 bytes, 6 bits a channel) becomes;
// false when the palette is the PC's own, so that nothing was approximated.
bool map_palette(const uint8_t* palette, uint8_t* pc_colour);
