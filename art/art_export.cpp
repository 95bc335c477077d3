// Writing a picture in the scene's cell formats.
#include "art/art_export.h"

#include <cstring>

namespace {

constexpr int run_max = 64;
constexpr int font_height = 16;
enum RunKind { plain_run = 0, character_run = 0x40, attribute_run = 0x80, cell_run = 0xC0 };

// How many cells from at (within the row that ends at end) share with the cell at at its
// character, its attribute, or both.
int same_from(const uint8_t* cells, int at, int end, bool character, bool attribute)
{
    int count = 1;
    while (at + count < end && count < run_max) {
        const uint8_t* a = cells + 2 * at;
        const uint8_t* b = cells + 2 * (at + count);
        if ((character && a[0] != b[0]) || (attribute && a[1] != b[1])) break;
        count++;
    }
    return count;
}

// One row's cells compressed: the longest repeat at each place, else plain cells up to the next
// place where a repeat pays.
int compress_row(const uint8_t* cells, int at, int end, uint8_t* out)
{
    int written = 0;
    while (at < end) {
        const int both = same_from(cells, at, end, true, true);
        const int characters = same_from(cells, at, end, true, false);
        const int attributes = same_from(cells, at, end, false, true);
        int kind = plain_run;
        int count = 1;
        if (both >= 2 && both >= characters && both >= attributes) {
            kind = cell_run;
            count = both;
        } else if (characters >= 3 && characters >= attributes) {
            kind = character_run;
            count = characters;
        } else if (attributes >= 3) {
            kind = attribute_run;
            count = attributes;
        } else {
            while (at + count < end && count < run_max && same_from(cells, at + count, end, true, true) < 2 &&
                   same_from(cells, at + count, end, true, false) < 3 &&
                   same_from(cells, at + count, end, false, true) < 3)
                count++;
        }
        out[written++] = static_cast<uint8_t>(kind | (count - 1));
        const uint8_t* first = cells + 2 * at;
        switch (kind) {
        case cell_run:
            out[written++] = first[0];
            out[written++] = first[1];
            break;
        case character_run:
            out[written++] = first[0];
            for (int i = 0; i < count; i++) out[written++] = first[2 * i + 1];
            break;
        case attribute_run:
            out[written++] = first[1];
            for (int i = 0; i < count; i++) out[written++] = first[2 * i];
            break;
        default:
            std::memcpy(out + written, first, 2 * count);
            written += 2 * count;
            break;
        }
        at += count;
    }
    return written;
}

}  // namespace

int write_xbin(const uint8_t* cells, bool ice, uint8_t* out)
{
    std::memcpy(out, xbin_id, sizeof xbin_id);
    out[5] = pc_columns;
    out[6] = 0;
    out[7] = pc_rows;
    out[8] = 0;
    out[9] = font_height;
    uint8_t flags = ice ? xbin_flag_non_blink : 0;
    // Compressed rows into the output past the header; a row at worst costs one byte a run more
    // than its cells, so the plain form is written instead where compression does not pay.
    uint8_t packed[pc_screen_bytes + pc_rows * (pc_columns / run_max + 1)];
    int length = 0;
    for (int row = 0; row < pc_rows; row++)
        length += compress_row(cells, row * pc_columns, (row + 1) * pc_columns, packed + length);
    if (length < pc_screen_bytes) {
        flags |= xbin_flag_compressed;
        std::memcpy(out + xbin_header_bytes, packed, length);
    } else {
        length = pc_screen_bytes;
        std::memcpy(out + xbin_header_bytes, cells, length);
    }
    out[10] = flags;
    return xbin_header_bytes + length;
}

Sauce picture_sauce(SauceForm form, uint32_t file_size, bool ice, SauceDate date)
{
    // Letter spacing and aspect mean something to the character and binary kinds only.
    const uint8_t flags =
        static_cast<uint8_t>((ice ? sauce_flag_ice : 0) | sauce_spacing_8 | sauce_aspect_stretch);
    switch (form) {
    case SauceForm::bin:
        return sauce_record(sauce_binary_text, pc_columns / 2, pc_columns, pc_rows, file_size, flags, date);
    case SauceForm::xbin:
        return sauce_record(sauce_xbin, 0, pc_columns, pc_rows, file_size, 0, date);
    case SauceForm::ansi:
        break;
    }
    return sauce_record(sauce_character, sauce_ansi, pc_columns, pc_rows, file_size, flags, date);
}
