// Reading and writing picture files.
#include "session/picture_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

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
    // The temporary name sits beside the target, so the rename never crosses a file system.
    const std::string temporary = std::string(file_name) + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return write_cannot_create;
    const uint8_t tail[3] = {colours.foreground, colours.background, colours.border};
    bool written = std::fwrite(image.bytes, 1, picture_cells_bytes, file) == picture_cells_bytes &&
                   std::fwrite(tail, 1, 3, file) == 3;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), file_name) != 0) {
        std::remove(temporary.c_str());
        return write_failed;
    }
    return write_done;
}
