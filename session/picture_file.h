// Reading and writing picture files (their format is beside ScreenImage).
#pragma once

#include <cstdint>

#include "pc/dos_files.h"
#include "screen/colours.h"
#include "screen/screen_image.h"

struct PictureColours {
    uint8_t foreground = colour_light_grey;
    uint8_t background = colour_black;
    uint8_t border = colour_black;
};

// Reads a picture as start-up does: the cells into image, a shorter file's missing cells as
// character 255 with attribute 255; the colours when the file holds them (otherwise they are
// left as they are). Returns the file's length, or -1 when it cannot
// be opened.
long read_picture(const char* file_name, ScreenImage& image, PictureColours& colours);

// Writes image and colours as a whole picture file. The bytes go to a temporary file beside the
// target, which replaces the target only when all of them were written; on failure the old
// file is left as it was.
WriteResult write_picture(const char* file_name, const ScreenImage& image, const PictureColours& colours);
