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

// What read_picture returns for a file it does not read.
constexpr long picture_missing = -1;
// The file exists but cannot be read: no permission, an I/O error, or not a regular file.
constexpr long picture_unreadable = -2;

// Reads a picture as start-up does: the cells into image, a shorter file's missing cells as
// character 255 with attribute 255; the colours when the file holds them (otherwise they are
// left as they are). Returns the file's length, picture_missing or
// picture_unreadable (dos_error_text says why).
long read_picture(const char* file_name, ScreenImage& image, PictureColours& colours);

// Writes image and colours as a whole picture file, whole or not at all (dos_write_whole_file
// under rule).
WriteResult write_picture(const char* file_name, const ScreenImage& image, const PictureColours& colours,
                          const WriteRule& rule = WriteRule{});
