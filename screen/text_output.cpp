// The direct text writer and the string routines.
#include "screen/text_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "screen/cells.h"
#include "screen/colours.h"
#include "screen/services.h"

void put_char(uint8_t c)
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    if (c == 10 || c == 7) {
        // Line feed and bell belong to standard output, which is the console.
        dos_console_write(c);
        return;
    }
    write_char_attr(c, colours.attribute);
    if (++column > pc_columns) {
        column = 1;
        if (++row > pc_rows) {
            bios_scroll_up(1, colours.attribute, 0, 0, pc_rows - 1, pc_columns - 1);
            row = pc_rows;
        }
    }
    set_cursor(row, column);
}

void put_string(const char* s)
{
    for (; *s; s++) put_char(static_cast<uint8_t>(*s));
}

void put_format(const char* format, ...)
{
    // A longer text is cut at 255 characters; vsnprintf never writes past the buffer.
    char buffer[format_buffer_size];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    put_string(buffer);
}

void upper_text(char* s)
{
    for (; *s; s++)
        if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}
