// The picture for today's terminals.
#include "converter/utf8_picture.h"

#include <cstring>

#include "converter/vestroke.h"
#include "screen/ansi_output.h"
#include "screen/cells.h"

static_assert(pc_rows * utf8_row_max <= ansi_output_capacity, "a UTF-8 picture must leave in one write");

namespace {

// One row of the picture, composed here and handed to the output buffer whole: a picture is
// some 8,000 bytes, and a batch of them costs byte by byte far more than the composing.
struct Utf8Row {
    char bytes[utf8_row_max] = {};
    int length = 0;
};

void append(Utf8Row& row, const char* text, int length)
{
    for (int i = 0; i < length; i++) row.bytes[row.length++] = text[i];
}

void put_row(const Utf8Row& row)
{
    if (ansi_output.length + row.length <= ansi_output_capacity) {
        std::memcpy(ansi_output.bytes + ansi_output.length, row.bytes, static_cast<size_t>(row.length));
        ansi_output.length += row.length;
        return;
    }
    for (int i = 0; i < row.length; i++) ansi_put_byte(static_cast<uint8_t>(row.bytes[i]));
}

// The whole attribute after a reset, so that nothing carries over from the cell before. With
// ice the blink bit is a bright background (100-107) instead.
void append_attribute(Utf8Row& row, uint8_t attribute, bool ice)
{
    char* sequence = row.bytes + row.length;
    row.length += ansi_attribute_sequence(
        ice ? static_cast<uint8_t>(attribute & ~attribute_blink) : attribute, sequence);
    if (ice && (attribute & attribute_blink)) {
        // ESC [ 0 ; f ; 4b m: the background's 4 becomes 10.
        char* background = std::strrchr(sequence, ';') + 1;
        std::memmove(background + 2, background + 1, std::strlen(background));
        background[0] = '1';
        background[1] = '0';
        row.length++;
    }
}

}  // namespace

void convert_picture_utf8(const uint8_t* cells, bool ice)
{
    for (int row = 1; row <= pc_rows; row++) {
        Utf8Row text;
        // Each row starts after the reset that ended the one before.
        int last_attribute = -1;
        for (int column = 1; column <= pc_columns; column++) {
            const uint8_t attribute = cells[attr_offset(row, column)];
            if (attribute != last_attribute) {
                append_attribute(text, attribute, ice);
                last_attribute = attribute;
            }
            text.length += cp437_utf8(cells[cell_offset(row, column)], text.bytes + text.length);
        }
        append(text, "\x1b[0m\n", 5);
        put_row(text);
    }
}
