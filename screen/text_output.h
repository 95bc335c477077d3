// The direct text writer (at the BIOS cursor, in the current attribute, wrapping at column 80 and
// scrolling at row 25) and the small string routines used on names and typed input.
#pragma once

#include <cstdint>

constexpr int format_buffer_size = 256;  // 255 characters and the terminating zero

void put_char(uint8_t c);
void put_string(const char* s);
void put_format(const char* format, ...) __attribute__((format(printf, 1, 2)));

void upper_text(char* s);
