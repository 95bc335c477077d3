// Colours from outside the PC's 16.
#include "art/art_colours.h"

#include "pc/ansi_colours.h"

const Rgb pc_rgb[16] = {
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
};

int nearest_pc_colour(Rgb colour)
{
    int best = 0;
    int best_distance = -1;
    for (int i = 0; i < 16; i++) {
        const int dr = colour.red - pc_rgb[i].red;
        const int dg = colour.green - pc_rgb[i].green;
        const int db = colour.blue - pc_rgb[i].blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

Rgb xterm_colour(int index)
{
    if (index < 16) {
        // ANSI order: find the PC colour that has this ANSI number.
        for (int pc = 0; pc < 8; pc++)
            if (ansi_colour_of_pc[pc] == (index & 7)) return pc_rgb[pc | (index & 8)];
    }
    if (index < 232) {
        constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
        const int cube = index - 16;
        return {levels[cube / 36], levels[cube / 6 % 6], levels[cube % 6]};
    }
    const int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
}

Rgb vga_colour(const uint8_t* entry)
{
    // Six bits widened to eight as the VGA's digital-to-analogue converter reads them.
    auto widen = [](uint8_t value) { return (value & 63) << 2 | (value & 63) >> 4; };
    return {widen(entry[0]), widen(entry[1]), widen(entry[2])};
}

bool map_palette(const uint8_t* palette, uint8_t* pc_colour)
{
    bool approximated = false;
    for (int i = 0; i < 16; i++) {
        const Rgb colour = vga_colour(palette + 3 * i);
        pc_colour[i] = static_cast<uint8_t>(nearest_pc_colour(colour));
        const Rgb exact = pc_rgb[pc_colour[i]];
        if (pc_colour[i] != i || colour.red != exact.red || colour.green != exact.green ||
            colour.blue != exact.blue)
            approximated = true;
    }
    return approximated;
}
