// Code page 437, the PC character set, as Unicode: the glyph every byte shows on the display.
#pragma once

#include <cstdint>

// Bytes 1-31 and 127 are the PC's glyphs (smiley, heart, arrows, house); 0 shows as an empty cell.
extern const char16_t cp437_unicode[256];

// Writes the UTF-8 form of the glyph of byte c to out (at most 3 bytes); returns the count.
int cp437_utf8(uint8_t c, char* out);
