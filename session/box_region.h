// The box: the rectangle to which typing, the editing keys and most commands are confined.
// While box mode is off the command loop keeps it at the whole screen.
#pragma once

#include <cstdint>

struct BoxRegion {
    bool box_mode = false;
    uint8_t top = 1;  // 1-based, inclusive
    uint8_t left = 1;
    uint8_t bottom = 25;
    uint8_t right = 80;
};

extern BoxRegion box;

// Box mode off, the box the whole screen.
void box_reset();

// The box holds at least one cell. A frame two columns wide or two rows high gives a box
// without any (its right column left of its left one, or its bottom row above its top row):
// the cursor keys that wrap around the box then leave the cursor where it is, and typing beeps.
bool box_has_cells();
