// Display memory and cell access.
#include "screen/cells.h"

#include <cstring>

#include "pc/pc.h"
#include "screen/services.h"

// Only the colour segment takes the retrace waits in the video writers; any other segment is
// accessed directly.
uint16_t video_segment = colour_segment;

void await_retrace(uint16_t status_port)
{
    // Waiting first for bit 0 to clear means the access starts at the beginning of a retrace, not
    // late in one already running; interrupts go off before the second wait so nothing delays the
    // access.
    while (pc_in(status_port) & 1) {}
    pc_disable_interrupts();
    while (!(pc_in(status_port) & 1)) {}
}

void video_move_bytes(uint16_t to, uint16_t from, uint16_t count)
{
    // The range is marked as written before the copy, on either segment.
    pc_mark_written(to, count);
    uint8_t* memory = pc_segment_memory(video_segment);
    if (video_segment != colour_segment) {
        std::memmove(memory + to, memory + from, count);
        return;
    }
    // A move reads and writes each byte, so it asks for two retrace waits per byte, while a plain
    // write asks for one per byte.
    pc_retrace_waits(0x3DA, 2u * count);
    std::memmove(memory + to, memory + from, count);
    pc_enable_interrupts();
}

void video_write_bytes(uint16_t to, const uint8_t* source, uint16_t count)
{
    pc_mark_written(to, count);
    uint8_t* memory = pc_segment_memory(video_segment);
    if (video_segment != colour_segment) {
        std::memcpy(memory + to, source, count);
        return;
    }
    pc_retrace_waits(0x3DA, count);
    std::memcpy(memory + to, source, count);
    pc_enable_interrupts();
}

namespace {

// Works through the BIOS cursor: the cursor is moved to the cell, the cell is read, and the cursor
// is put back, so callers see no cursor change.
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
