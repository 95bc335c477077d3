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

// Reads a picture as start-up does: the first 4000 bytes into image, a shorter file's missing
// cells as character 255 with attribute 255; the colours when the file holds 4003 bytes or
// more (otherwise they are left as they are). Returns the file's length, or -1 when it cannot
// be opened.
long read_picture(const char* file_name, ScreenImage& image, PictureColours& colours);

// Writes image and colours as a 4003-byte picture. The bytes go to a temporary file beside the
// target, which replaces the target only when all of them were written; on failure the old
// file is left as it was.
WriteResult write_picture(const char* file_name, const ScreenImage& image, const PictureColours& colours);
