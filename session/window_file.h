// Window files: one rectangle of a picture, numbered 0-99 per picture name. The file holds
// the rectangle's top row, left column, bottom row and right column (one byte each, where it
// was taken from), then its cells row by row, each the character then the attribute:
// 4 + 2 x height x width bytes, no header.
#pragma once

#include <cstdint>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/screen_image.h"
#include "session/box_region.h"

constexpr int window_numbers = 100;  // windows 0 to 99
constexpr int window_corner_bytes = 4;
// The picture name (76 characters at most), ".w", two digits and the terminating zero.
constexpr int window_file_name_size = 81;

// A window file as read: the stored corners and as many cells as a screen holds. Bytes the
// file does not have read as 255, the end-of-file value.
struct WindowFile {
    uint8_t top = 0;
    uint8_t left = 0;
    uint8_t bottom = 0;
    uint8_t right = 0;
    uint8_t cells[pc_screen_bytes] = {};
};

// The stored size; zero or less for inverted corners.
int window_height(const WindowFile& window);
int window_width(const WindowFile& window);

// The name of window number of a picture: the picture name cut at its first ".", then ".w" and
// the number without leading zeros (menu.w0, menu.w42). False when it does not fit.
bool window_file_name(char* name, int size, const char* picture, int number);

// The file exists: a regular file that can be opened for reading (a FIFO is never waited for).
bool window_file_exists(const char* name);

// Writes the cells of the box from image, with the box's corners. The bytes go to a temporary
// file that replaces the old one only when all of them were written.
WriteResult write_window_file(const char* name, const ScreenImage& image, const BoxRegion& box);

// Reads a window file; false when it cannot be opened or read.
bool read_window_file(const char* name, WindowFile& window);
