// Cursor, keyboard, sound and timing services over the BIOS, DOS and the PC timer.
#pragma once

#include <cstdint>
#include <cstdio>

void get_cursor(int& row, int& column);
void set_cursor(int row, int column);
uint8_t read_key();
int poll_key(uint8_t& character, uint8_t& scan);
void sound_wait(uint16_t frequency, uint16_t ticks);
void wait_seconds(int count);
void get_time(int& hours, int& minutes, int& seconds, int& hundredths);
uint32_t file_length(std::FILE* stream);
