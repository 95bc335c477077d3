// The picture file: 4000 bytes of cells (the layout of display memory), then the foreground,
// background and border colours, one byte each: 4003 bytes, no header.
#pragma once

#include <cstdint>

#include "pc/dos_files.h"
#include "screen/screen_image.h"

constexpr uint32_t picture_cells_bytes = 4000;
constexpr uint32_t picture_file_bytes = 4003;

struct PictureColours {
    uint8_t foreground = 7;
    uint8_t background = 0;
    uint8_t border = 0;
};

// What read_picture returns for a file it does not read.
constexpr long picture_missing = -1;
// The file exists but cannot be read: no permission, an I/O error, or not a regular file.
constexpr long picture_unreadable = -2;

// Reads a picture as start-up does: the first 4000 bytes into image, a shorter file's missing
// cells as character 255 with attribute 255; the colours when the file holds 4003 bytes or
// more (otherwise they are left as they are). Returns the file's length, picture_missing or
// picture_unreadable (dos_error_text says why).
long read_picture(const char* file_name, ScreenImage& image, PictureColours& colours);

// Writes image and colours as a 4003-byte picture, whole or not at all (dos_write_whole_file).
WriteResult write_picture(const char* file_name, const ScreenImage& image, const PictureColours& colours);
