// Reading and writing picture files.
#include "session/picture_file.h"

#include <cstdio>
#include <cstring>

#include "screen/services.h"

// Opens the file only when dos_file_kind says it is regular, so a directory or device that exists
// comes back as picture_unreadable without being read.
long read_picture(const char* file_name, ScreenImage& image, PictureColours& colours)
{
    const FileKind kind = dos_file_kind(file_name);
    if (kind == file_absent) return picture_missing;
    std::FILE* file = kind == file_regular ? dos_open_file(file_name, open_read) : nullptr;
    if (!file) return picture_unreadable;
    const uint32_t length = file_length(file);
    const size_t got = std::fread(image.bytes, 1, picture_cells_bytes, file);
    // A short file has its missing cells filled with byte 255; for a 100-byte file every byte from
    // offset 100 on becomes 0xFF, and for a full file the fill covers zero bytes.
    std::memset(image.bytes + got, 0xFF, picture_cells_bytes - got);
    uint8_t bytes[3] = {};
    // The colour bytes are read only when the file is at least picture_file_bytes long; a file
    // holding all cells but not the colours leaves the caller's colours as they were.
    const bool colours_read = length >= picture_file_bytes && std::fread(bytes, 1, 3, file) == 3;
    const bool failed = dos_stream_failed(file);
    std::fclose(file);
    // On a stream failure the colours stay untouched, though image has already been overwritten.
    if (failed) return picture_unreadable;
    if (colours_read) colours = PictureColours{bytes[0], bytes[1], bytes[2]};
    // The full file length is returned, even when it is longer than the bytes read.
    return static_cast<long>(length);
}

WriteResult write_picture(const char* file_name, const ScreenImage& image, const PictureColours& colours,
                          const WriteRule& rule)
{
    // The layout is the cells, then foreground, background and border, the order read_picture
    // reads them back in; the array starts zeroed, so any byte after the colours is 0.
    uint8_t bytes[picture_file_bytes] = {};
    std::memcpy(bytes, image.bytes, picture_cells_bytes);
    bytes[picture_cells_bytes] = colours.foreground;
    bytes[picture_cells_bytes + 1] = colours.background;
    bytes[picture_cells_bytes + 2] = colours.border;
    return dos_write_whole_file(file_name, bytes, picture_file_bytes, rule);
}
