// Whole-screen copies between display memory and a ScreenImage, the equipment list, display
// blanking and the cursor shapes.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// The cells of an 80x25 screen, row-major, character then attribute: the layout of display
// memory, so one offset addresses a cell in both.
struct ScreenImage {
    uint8_t bytes[pc_screen_bytes] = {};
};

// The picture file: the bytes of a ScreenImage, then the foreground, background and border
// colours, one byte each; no header. A file of the cells alone is a picture too.
constexpr uint32_t picture_cells_bytes = pc_screen_bytes;
constexpr uint32_t picture_file_bytes = picture_cells_bytes + 3;

void save_screen(ScreenImage& image);
void restore_screen(const ScreenImage& image);
void save_screen_block(ScreenImage& image);
void restore_screen_block(const ScreenImage& image);
void save_screen_synced(ScreenImage& image);
void restore_screen_synced(const ScreenImage& image);
uint8_t synced_read_byte(uint16_t offset);
void synced_write_byte(uint16_t offset, uint8_t value);
int read_equipment();
void video_off();
void video_on();
// Segments 0xB800 and 0xB000 are display memory; segment 0 stands for the caller's image.
void block_copy(uint16_t source_offset, uint16_t source_segment, uint16_t destination_offset,
                uint16_t destination_segment, uint16_t count, uint8_t* image = nullptr);
void normal_cursor();
void hide_cursor();

// Forget the equipment field read so far (program start).
void reset_equipment();
