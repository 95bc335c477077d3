// The floor of a quiet playback: the least a program can do with a journal. It reads the file in
// large blocks and applies each key to an 80x25 array of cells: a character is written at the
// cursor in the current attribute and the cursor advances, Enter and Backspace and the cursor
// keys move it, every other extended key is taken and dropped. It prints a sum of the cells so
// that none of the work can be left out.
//
//     playback_floor JOURNAL
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "pc/pc.h"
#include "pc/scan_codes.h"

namespace {

struct Floor {
    uint8_t cells[pc_screen_bytes] = {};
    int row = 0;
    int column = 0;
    uint8_t attribute = 7;
    bool scan_next = false;
};

Floor floor;
uint8_t block[1 << 16];

void apply_scan(Floor& floor, uint8_t scan)
{
    switch (scan) {
    case scan_up:
        if (floor.row > 0) floor.row--;
        break;
    case scan_down:
        if (floor.row < pc_rows - 1) floor.row++;
        break;
    case scan_left:
        if (floor.column > 0) floor.column--;
        break;
    case scan_right:
        if (floor.column < pc_columns - 1) floor.column++;
        break;
    case scan_home:
        floor.column = 0;
        break;
    case scan_end:
        floor.column = pc_columns - 1;
        break;
    default:
        break;
    }
}

void apply_key(Floor& floor, uint8_t key)
{
    if (floor.scan_next) {
        floor.scan_next = false;
        apply_scan(floor, key);
        return;
    }
    switch (key) {
    case 0:
        floor.scan_next = true;
        return;
    case 13:
        floor.column = 0;
        if (floor.row < pc_rows - 1) floor.row++;
        return;
    case 8:
        if (floor.column > 0) floor.column--;
        return;
    default:
        break;
    }
    uint8_t* cell = floor.cells + (floor.row * pc_columns + floor.column) * 2;
    cell[0] = key;
    cell[1] = floor.attribute;
    if (++floor.column == pc_columns) {
        floor.column = 0;
        if (floor.row < pc_rows - 1) floor.row++;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s JOURNAL\n", argv[0]);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    for (ssize_t got = 0; (got = read(fd, block, sizeof block)) > 0;)
        for (ssize_t i = 0; i < got; i++) apply_key(floor, block[i]);
    close(fd);
    uint32_t sum = 0;
    for (uint8_t byte : floor.cells) sum = sum * 31 + byte;
    std::printf("%08x\n", sum);
    return 0;
}
