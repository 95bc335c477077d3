// The screen buffer: an off-screen ScreenImage with a cursor and colours of its own, and the
// buffered writer that draws into it. Unlike the direct writer it wraps and scrolls only when
// the next character arrives, so row 25, column 80 can be written without a scroll.
#pragma once

#include <cstdint>

#include "screen/colours.h"
#include "screen/screen_image.h"

extern ScreenImage screen_buffer;
// 0-based; column 80 means a wrap is pending until the next character.
extern uint8_t buffer_row;
extern uint8_t buffer_column;
extern ColourState buffer_colours;

void buf_init();
void buf_set_colours(int foreground, int background, int border);
void buf_clear();
void buf_set_cursor(int row, int column);
void buf_get_cursor(int& row, int& column);
void buf_put_char(uint8_t c);
void buf_put_string(const char* s);
void buf_put_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void buf_scroll();
uint8_t buf_char_at(int row, int column);
uint8_t buf_attr_at(int row, int column);
void buf_save(ScreenImage& image);
void buf_load(const ScreenImage& image);
void show_screen_buffer();
