// The screen buffer and the buffered writer.
#include "screen/screen_buffer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "screen/cells.h"
#include "screen/services.h"
#include "screen/text_output.h"

// The buffer, its 0-based cursor and its colours are kept apart from the display's;
// show_screen_buffer is what copies them to the display.
ScreenImage screen_buffer;
uint8_t buffer_row = 0;
uint8_t buffer_column = 0;
ColourState buffer_colours;

void buf_init()
{
    // The colours are set first so that the clear fills every cell with light grey on black.
    buf_set_colours(colour_light_grey, colour_black, colour_black);
    buf_clear();
}

void buf_set_colours(int foreground, int background, int border)
{
    buffer_colours.foreground = static_cast<uint8_t>(foreground);
    buffer_colours.background = static_cast<uint8_t>(background);
    buffer_colours.border = static_cast<uint8_t>(border);
    buffer_colours.attribute = colour_attribute(buffer_colours.foreground, buffer_colours.background);
}

void buf_clear()
{
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        screen_buffer.bytes[i] = ' ';
        screen_buffer.bytes[i + 1] = buffer_colours.attribute;
    }
    buffer_row = 0;
    buffer_column = 0;
}

void buf_set_cursor(int row, int column)
{
    // Takes 1-based values and folds each out-of-range axis to 0 on its own. For example, (26, 5)
    // gives row 0 and column 4, and column 81 gives column 0.
    buffer_row = static_cast<uint8_t>(row - 1);
    buffer_column = static_cast<uint8_t>(column - 1);
    if (buffer_row >= pc_rows) buffer_row = 0;
    if (buffer_column >= pc_columns) buffer_column = 0;
}

void buf_get_cursor(int& row, int& column)
{
    row = buffer_row + 1;
    column = buffer_column + 1;
}

void buf_scroll()
{
    // Rows 2-25 move up one row, and the freed last row is filled with blanks in the current
    // attribute.
    constexpr int last_row = pc_screen_bytes - pc_row_bytes;
    std::memmove(screen_buffer.bytes, screen_buffer.bytes + pc_row_bytes, last_row);
    for (int i = last_row; i < pc_screen_bytes; i += 2) {
        screen_buffer.bytes[i] = ' ';
        screen_buffer.bytes[i + 1] = buffer_colours.attribute;
    }
    buffer_row = pc_rows - 1;
    buffer_column = 0;
}

void buf_put_char(uint8_t c)
{
    // A line feed alone returns to column 0 and moves down a row, scrolling only when it would
    // pass row 25; 13 has no case here and is stored like any other character.
    if (c == 10) {
        buffer_column = 0;
        if (++buffer_row >= pc_rows) buf_scroll();
        return;
    }
    // A bell writes nothing and leaves the cursor where it is.
    if (c == 7) return;
    // A pending wrap (column 80) is settled only now: on the last row the screen scrolls and the
    // character goes to row 24, column 0; on any other row it goes to the start of the next row.
    if (buffer_column >= pc_columns && buffer_row >= pc_rows - 1) buf_scroll();
    if (buffer_column >= pc_columns) {
        buffer_column = 0;
        if (++buffer_row >= pc_rows) buf_scroll();
    }
    const int at = buffer_row * pc_row_bytes + buffer_column * 2;
    screen_buffer.bytes[at] = c;
    screen_buffer.bytes[at + 1] = buffer_colours.attribute;
    // The column can reach 80 here, leaving the wrap pending, so a write to the last cell does not
    // scroll.
    buffer_column++;
}

void buf_put_string(const char* s)
{
    for (; *s; s++) buf_put_char(static_cast<uint8_t>(*s));
}

void buf_put_format(const char* format, ...)
{
    char buffer[format_buffer_size];
    va_list arguments;
    va_start(arguments, format);
    // Text longer than format_buffer_size - 1 characters is cut short, and vsnprintf always ends
    // the buffer with a terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    buf_put_string(buffer);
}

// Row and column are 1-based and are not range-checked.
uint8_t buf_char_at(int row, int column) { return screen_buffer.bytes[cell_offset(row, column)]; }

uint8_t buf_attr_at(int row, int column) { return screen_buffer.bytes[attr_offset(row, column)]; }

void buf_save(ScreenImage& image) { image = screen_buffer; }

void buf_load(const ScreenImage& image) { screen_buffer = image; }

// A pending wrap reaches set_cursor as column 81.
void show_screen_buffer()
{
    restore_screen(screen_buffer);
    set_border(buffer_colours.border);
    set_cursor(buffer_row + 1, buffer_column + 1);
}
