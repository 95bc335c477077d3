// Reading and writing window files.
#include "session/window_file.h"

#include <cstdio>
#include <cstring>

#include "screen/cells.h"
#include "session/undo_history.h"

namespace {

// The picture name up to its first ".".
int base_length(const char* picture) { return static_cast<int>(std::strcspn(picture, ".")); }

}  // namespace

// Corners are inclusive, so rows 3 to 5 give 3; a file whose bottom lies above its top gives zero
// or less.
int window_height(const WindowFile& window) { return window.bottom - window.top + 1; }

int window_width(const WindowFile& window) { return window.right - window.left + 1; }

bool window_file_name(char* name, int size, const char* picture, int number)
{
    // The %.*s takes only the name before its first ".", so "menu.pic" and 42 give "menu.w42".
    const int length =
        std::snprintf(name, static_cast<size_t>(size), "%.*s.w%d", base_length(picture), picture, number);
    // snprintf returns the length it wanted, not what it wrote; a length at or past size means the
    // name was cut short.
    return length >= 0 && length < size;
}

bool window_file_exists(const char* name)
{
    // Opening through open_command_input lets a re-play of the journal compare this look against
    // the run's, absent files included.
    std::FILE* file = open_command_input(name);
    if (!file) return false;
    std::fclose(file);
    return true;
}

WriteResult write_window_file(const char* name, const ScreenImage& image, const BoxRegion& box)
{
    // The first four bytes are the corners; a 2-row, 3-column box adds 12 more, 16 in all.
    uint8_t bytes[window_corner_bytes + pc_screen_bytes] = {box.top, box.left, box.bottom, box.right};
    uint32_t count = window_corner_bytes;
    for (int row = box.top; row <= box.bottom; row++) {
        for (int column = box.left; column <= box.right; column++) {
            bytes[count++] = image.bytes[cell_offset(row, column)];
            bytes[count++] = image.bytes[attr_offset(row, column)];
        }
    }
    return dos_write_whole_file(name, bytes, count);
}

bool read_window_file(const char* name, WindowFile& window)
{
    std::FILE* file = open_command_input(name);
    if (!file) return false;
    uint8_t corners[window_corner_bytes] = {};
    const size_t got = std::fread(corners, 1, window_corner_bytes, file);
    // A file shorter than its corners gets 255 for each byte it lacks.
    std::memset(corners + got, 0xFF, window_corner_bytes - got);
    window.top = corners[0];
    window.left = corners[1];
    window.bottom = corners[2];
    window.right = corners[3];
    // At most a screenful of cells is read, whatever the corners say; bytes past that stay in the
    // file.
    const size_t cells = std::fread(window.cells, 1, sizeof window.cells, file);
    std::memset(window.cells + cells, 0xFF, sizeof window.cells - cells);
    // A file that opens but cannot be read (an I/O error) is no window file.
    const bool read = !std::ferror(file);
    std::fclose(file);
    return read;
}
