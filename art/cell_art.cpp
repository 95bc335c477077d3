// Art kept as cells.
#include "art/cell_art.h"

#include <cstring>

#include "art/art_colours.h"

const uint8_t xbin_id[5] = {'X', 'B', 'I', 'N', 26};

namespace {

constexpr int palette_bytes = 16 * 3;
constexpr int font_characters = 256;
constexpr int vga_font_bytes = font_characters * 16;
// ADF: a version byte, 64 palette entries, the font, then cells 80 to a row.
constexpr int adf_palette_entries = 64;
constexpr int adf_header_bytes = 1 + adf_palette_entries * 3 + vga_font_bytes;
constexpr int adf_width = 80;
// The 64-colour palette's entries that the 16 text colours use.
constexpr uint8_t adf_text_colours[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
// IDF: ID and version, then the window's corners x1, y1, x2, y2; the font and the palette follow
// the cells.
constexpr int idf_header_bytes = 12;
constexpr uint8_t idf_id[4] = {4, '1', '.', '4'};
constexpr int idf_trailer_bytes = vga_font_bytes + palette_bytes;

uint16_t get_16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | in[1] << 8); }

// Walks cells into the canvas, width to a row; the palette's colours, where one is given, become
// PC colours; bright_backgrounds says what the attribute's top bit means.
struct CellWriter {
    ArtCanvas* canvas = nullptr;
    int width = 80;
    long index = 0;
    uint8_t colours[16] = {};
    bool remap = false;
};

void start(CellWriter& writer, ArtCanvas& canvas, int width)
{
    writer.canvas = &canvas;
    writer.width = width > 0 ? width : 80;
    for (int i = 0; i < 16; i++) writer.colours[i] = static_cast<uint8_t>(i);
}

void use_palette(CellWriter& writer, const uint8_t* palette)
{
    writer.remap = map_palette(palette, writer.colours);
    if (writer.remap) writer.canvas->approximated = true;
}

void put(CellWriter& writer, uint8_t character, uint8_t attribute)
{
    if (writer.remap) {
        const int foreground = writer.colours[attribute & 15];
        int background = attribute >> 4;
        const bool high = background & 8;
        background = writer.colours[background & (writer.canvas->bright_backgrounds ? 15 : 7)];
        const bool top = writer.canvas->bright_backgrounds ? background >= 8 : high;
        attribute = static_cast<uint8_t>((top ? 0x80 : 0) | (background & 7) << 4 | foreground);
    }
    const long row = writer.index / writer.width;
    const int column = static_cast<int>(writer.index % writer.width);
    art_canvas_put(*writer.canvas, static_cast<int>(row), column, character, attribute);
    writer.index++;
}

// XBin's compression: a count byte whose top two bits say what the run repeats (nothing, the
// character, the attribute, both), then the run. Stops at count cells or the end of the bytes.
void decompress_xbin(CellWriter& writer, const uint8_t* bytes, uint32_t length, long count)
{
    enum { plain, same_character, same_attribute, same_cell };
    uint32_t at = 0;
    auto next = [&](int& value) {
        if (at >= length) return false;
        value = bytes[at++];
        return true;
    };
    while (at < length && writer.index < count) {
        const int kind = bytes[at] >> 6;
        int run = (bytes[at] & 0x3F) + 1;
        at++;
        int character = -1;
        int attribute = -1;
        for (; run > 0 && writer.index < count; run--) {
            // A repeated attribute comes before the run's characters; otherwise the character
            // comes first.
            if (kind == same_attribute) {
                if (attribute < 0 && !next(attribute)) return;
                if (!next(character)) return;
            } else {
                if ((kind == plain || character < 0) && !next(character)) return;
                if ((kind != same_cell || attribute < 0) && !next(attribute)) return;
            }
            put(writer, static_cast<uint8_t>(character), static_cast<uint8_t>(attribute));
        }
    }
}

}  // namespace

bool looks_like_xbin(const uint8_t* bytes, uint32_t length)
{
    return length >= xbin_header_bytes && std::memcmp(bytes, xbin_id, sizeof xbin_id) == 0;
}

bool looks_like_idf(const uint8_t* bytes, uint32_t length)
{
    return length >= idf_header_bytes && std::memcmp(bytes, idf_id, sizeof idf_id) == 0;
}

void read_bin(const uint8_t* bytes, uint32_t length, int width, ArtCanvas& canvas)
{
    CellWriter writer;
    start(writer, canvas, width);
    for (uint32_t i = 0; i + 1 < length; i += 2) put(writer, bytes[i], bytes[i + 1]);
}

bool read_xbin(const uint8_t* bytes, uint32_t length, ArtCanvas& canvas)
{
    if (!looks_like_xbin(bytes, length)) return false;
    const int width = get_16(bytes + 5);
    const int height = get_16(bytes + 7);
    const int font_height = bytes[9];
    const uint8_t flags = bytes[10];
    if (width == 0) return false;
    uint32_t at = xbin_header_bytes;
    const uint8_t* palette = nullptr;
    if (flags & xbin_flag_palette) {
        palette = bytes + at;
        at += palette_bytes;
    }
    if (flags & xbin_flag_font) {
        at +=
            static_cast<uint32_t>(font_height) * font_characters * (flags & xbin_flag_512_characters ? 2 : 1);
        canvas.own_font = true;
    }
    if (at > length) return false;
    if (flags & xbin_flag_non_blink) canvas.bright_backgrounds = true;
    CellWriter writer;
    start(writer, canvas, width);
    if (palette) use_palette(writer, palette);
    const long cells = static_cast<long>(width) * height;
    if (flags & xbin_flag_compressed) {
        decompress_xbin(writer, bytes + at, length - at, cells);
    } else {
        for (uint32_t i = at; i + 1 < length && writer.index < cells; i += 2)
            put(writer, bytes[i], bytes[i + 1]);
    }
    // The header's height stands even where the cells end early.
    if (height > canvas.rows) canvas.rows = height;
    return true;
}

bool read_adf(const uint8_t* bytes, uint32_t length, ArtCanvas& canvas)
{
    if (length < static_cast<uint32_t>(adf_header_bytes)) return false;
    uint8_t palette[palette_bytes];
    for (int i = 0; i < 16; i++) std::memcpy(palette + 3 * i, bytes + 1 + 3 * adf_text_colours[i], 3);
    canvas.bright_backgrounds = true;
    CellWriter writer;
    start(writer, canvas, adf_width);
    use_palette(writer, palette);
    for (uint32_t i = adf_header_bytes; i + 1 < length; i += 2) put(writer, bytes[i], bytes[i + 1]);
    return true;
}

bool read_idf(const uint8_t* bytes, uint32_t length, ArtCanvas& canvas)
{
    if (!looks_like_idf(bytes, length) ||
        length < static_cast<uint32_t>(idf_header_bytes + idf_trailer_bytes))
        return false;
    const int width = get_16(bytes + 8) + 1;
    const uint32_t end = length - idf_trailer_bytes;
    canvas.bright_backgrounds = true;
    CellWriter writer;
    start(writer, canvas, width);
    use_palette(writer, bytes + length - palette_bytes);
    uint32_t at = idf_header_bytes;
    while (at + 1 < end) {
        if (get_16(bytes + at) == 1 && at + 5 < end) {
            // A run: 1, the count in the low byte of the next word, then the cell.
            const int run = bytes[at + 2];
            for (int i = 0; i < run; i++) put(writer, bytes[at + 4], bytes[at + 5]);
            at += 6;
        } else {
            put(writer, bytes[at], bytes[at + 1]);
            at += 2;
        }
    }
    return true;
}
