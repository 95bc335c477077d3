// Art kept as a stream of text: ANSI in code page 437 as a DOS console with its ANSI driver
// shows it, plain text, PCBoard's @X colour codes, and ANSI in UTF-8 as a terminal shows it.
#pragma once

#include <cstdint>

#include "art/art_canvas.h"

enum class TextDialect {
    dos_ansi,  // code page 437; wrap after the last column; CR and LF apart; BEL and BS act
    plain,     // the same, but a line feed ends a line, as text editors write them
    pcboard,   // dos_ansi with @X<background><foreground> and @CLS@
    utf8,      // a terminal: UTF-8 characters, the wrap waits for the next character, a line
               // feed returns to column 1 (as cat shows such a file), other controls do nothing
};

// The art's rows from canvas.first_row on into canvas; width is the art's width in columns
// (where its lines wrap). Reading stops at the first SUB byte (not in utf8).
void read_text_art(const uint8_t* bytes, uint32_t length, int width, TextDialect dialect, ArtCanvas& canvas);

// True when bytes are valid UTF-8 holding at least one multibyte character, as today's
// terminal tools write; code page 437 art is almost never valid UTF-8 as well.
bool is_utf8_text(const uint8_t* bytes, uint32_t length);
