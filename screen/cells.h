// Display memory and cell access: cell addressing, byte access to display memory (synchronised
// with the horizontal retrace on the colour adapter), and the BIOS cell reads and writes.
//
// The byte access is inline: typing, the box modes and the line shifts go through it for every
// byte they change, and a playback replays them as fast as the machine goes.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// Segment of the display the editor draws on, chosen once at start-up from the video mode.
extern uint16_t video_segment;

// Wait until any retrace in progress has ended and the next has begun, then leave interrupts
// off: the caller makes its one access and enables them again.
void await_retrace(uint16_t status_port);

inline uint16_t cell_offset(int row, int column)
{
    return static_cast<uint16_t>((row - 1) * pc_row_bytes + (column - 1) * 2);
}

inline uint16_t attr_offset(int row, int column)
{
    return static_cast<uint16_t>(cell_offset(row, column) + 1);
}

inline void retrace_write_byte(uint16_t offset, uint8_t value)
{
    pc_retrace_waits(0x3DA, 1);
    pc_segment_memory(colour_segment)[offset] = value;
    pc_mark_written_byte(offset);
    pc_enable_interrupts();
}

inline unsigned retrace_read_byte(uint16_t offset)
{
    pc_retrace_waits(0x3DA, 1);
    const uint8_t value = pc_segment_memory(colour_segment)[offset];
    pc_enable_interrupts();
    return value;
}

inline void video_write_byte(uint16_t offset, uint8_t value)
{
    if (video_segment == colour_segment) {
        retrace_write_byte(offset, value);
        return;
    }
    pc_segment_memory(video_segment)[offset] = value;
    pc_mark_written_byte(offset);
}

inline uint8_t video_read_byte(uint16_t offset)
{
    if (video_segment == colour_segment) return static_cast<uint8_t>(retrace_read_byte(offset));
    return pc_segment_memory(video_segment)[offset];
}

// count bytes of display memory from offset from to offset to, as count calls of
// video_read_byte and as many of video_write_byte would move them, each byte read before it
// is overwritten where the two overlap; on the colour adapter the retrace waits of all of them
// are served at once.
void video_move_bytes(uint16_t to, uint16_t from, uint16_t count);
// count bytes of source written to display memory from offset to, as count calls of
// video_write_byte would write them.
void video_write_bytes(uint16_t to, const uint8_t* source, uint16_t count);

uint8_t read_char_at(int row, int column);
uint8_t read_attr_at(int row, int column);
void write_char_attr(uint8_t character, uint8_t attribute);
