// Display memory and cell access.
#include "screen/cells.h"

#include "pc/pc.h"
#include "screen/services.h"

uint16_t video_segment = colour_segment;

uint16_t cell_offset(int row, int column)
{
    return static_cast<uint16_t>((row - 1) * pc_row_bytes + (column - 1) * 2);
}

uint16_t attr_offset(int row, int column) { return static_cast<uint16_t>(cell_offset(row, column) + 1); }

void await_retrace(uint16_t status_port)
{
    while (pc_in(status_port) & 1) {}
    pc_disable_interrupts();
    while (!(pc_in(status_port) & 1)) {}
}

void retrace_write_byte(uint16_t offset, uint8_t value)
{
    await_retrace(0x3DA);
    pc_segment_memory(colour_segment)[offset] = value;
    pc_enable_interrupts();
}

unsigned retrace_read_byte(uint16_t offset)
{
    await_retrace(0x3DA);
    const uint8_t value = pc_segment_memory(colour_segment)[offset];
    pc_enable_interrupts();
    return value;
}

void video_write_byte(uint16_t offset, uint8_t value)
{
    if (video_segment == colour_segment)
        retrace_write_byte(offset, value);
    else
        pc_segment_memory(video_segment)[offset] = value;
}

uint8_t video_read_byte(uint16_t offset)
{
    if (video_segment == colour_segment) return static_cast<uint8_t>(retrace_read_byte(offset));
    return pc_segment_memory(video_segment)[offset];
}

namespace {

void read_cell_at(int row, int column, uint8_t& character, uint8_t& attribute)
{
    int saved_row = 0;
    int saved_column = 0;
    get_cursor(saved_row, saved_column);
    set_cursor(row, column);
    bios_read_cell(character, attribute);
    set_cursor(saved_row, saved_column);
}

}  // namespace

uint8_t read_char_at(int row, int column)
{
    uint8_t character = 0;
    uint8_t attribute = 0;
    read_cell_at(row, column, character, attribute);
    return character;
}

uint8_t read_attr_at(int row, int column)
{
    uint8_t character = 0;
    uint8_t attribute = 0;
    read_cell_at(row, column, character, attribute);
    return attribute;
}

void write_char_attr(uint8_t character, uint8_t attribute) { bios_write_cell(character, attribute, 1); }
