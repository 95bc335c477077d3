// Display memory and cell access: cell addressing, byte access to display memory (synchronised
// with the horizontal retrace on the colour adapter), and the BIOS cell reads and writes.
#pragma once

#include <cstdint>

// Segment of the display the editor draws on, chosen once at start-up from the video mode.
extern uint16_t video_segment;

// Wait until any retrace in progress has ended and the next has begun, then leave interrupts
// off: the caller makes its one access and enables them again.
void await_retrace(uint16_t status_port);

uint16_t cell_offset(int row, int column);
uint16_t attr_offset(int row, int column);

void video_write_byte(uint16_t offset, uint8_t value);
uint8_t video_read_byte(uint16_t offset);
void retrace_write_byte(uint16_t offset, uint8_t value);
unsigned retrace_read_byte(uint16_t offset);

uint8_t read_char_at(int row, int column);
uint8_t read_attr_at(int row, int column);
void write_char_attr(uint8_t character, uint8_t attribute);
