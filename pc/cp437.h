// Code page 437: the PC character set as Unicode code points, for showing display memory and
// converted pictures in a terminal and for turning typed Unicode text back into PC characters.
#pragma once

#include <cstdint>

// The glyph of every PC character byte. 0 is U+0000, which the display shows as an empty cell;
// 1-31 and 127 are their graphic glyphs (smiley, heart, note, arrows, house), never controls.
extern const char32_t cp437_glyphs[256];

// The PC character byte whose glyph is code_point, or -1 when the character set has none.
int cp437_from_unicode(char32_t code_point);

// The longest UTF-8 form of a glyph.
constexpr int cp437_utf8_max = 3;

// Writes the UTF-8 form of the glyph of byte to out (at most cp437_utf8_max bytes; 0 as a
// space, the empty cell) and returns its length.
int cp437_utf8(uint8_t byte, char* out);

// One UTF-8 character at the front of bytes (length of them there): its length, with its code
// point in code_point; 0 while it is incomplete, -1 when it is invalid.
int utf8_character(const uint8_t* bytes, int length, char32_t& code_point);
