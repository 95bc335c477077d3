// Reading and writing picture files.
#include "session/picture_file.h"

#include <cstdio>
#include <cstring>

#include "screen/services.h"

long read_picture(const char* file_name, ScreenImage& image, PictureColours& colours)
{
    std::FILE* file = std::fopen(file_name, "rb");
    if (!file) return -1;
    const uint32_t length = file_length(file);
    const size_t got = std::fread(image.bytes, 1, picture_cells_bytes, file);
    std::memset(image.bytes + got, 0xFF, picture_cells_bytes - got);
    if (length >= picture_file_bytes) {
        uint8_t bytes[3] = {};
        if (std::fread(bytes, 1, 3, file) == 3) colours = PictureColours{bytes[0], bytes[1], bytes[2]};
    }
    std::fclose(file);
    return static_cast<long>(length);
}

WriteResult write_picture(const char* file_name, const ScreenImage& image, const PictureColours& colours)
{
    uint8_t bytes[picture_file_bytes] = {};
    std::memcpy(bytes, image.bytes, picture_cells_bytes);
    bytes[picture_cells_bytes] = colours.foreground;
    bytes[picture_cells_bytes + 1] = colours.background;
    bytes[picture_cells_bytes + 2] = colours.border;
    return dos_write_whole_file(file_name, bytes, picture_file_bytes);
}
