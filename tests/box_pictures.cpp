// Text pictures for the box tests.
#include "tests/box_pictures.h"

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screen/screen.h"

namespace {

// The code points of a UTF-8 string.
std::vector<char32_t> code_points(const std::string& text)
{
    // Each character becomes one code point, so a three-byte box-drawing character later fills one
    // cell.
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The lead mask shrinks with the length: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For "é" (C3 A9), C3 gives length 2 and keeps 0x03; then (0x03 << 6) | (0xA9 &
        // 0x3F) = 0xE9.
        char32_t point = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (int k = 1; k < length; k++)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

// Reads every second byte from cells, so only the character bytes are used and attributes are
// skipped; each code page 437 byte becomes its UTF-8 bytes.
std::string glyphs(const uint8_t* cells, int count)
{
    std::string text;
    for (int i = 0; i < count; i++) {
        char utf8[cp437_utf8_max] = {};
        // cp437_utf8 returns how many bytes it wrote, and only that many are appended.
        text.append(utf8, static_cast<size_t>(cp437_utf8(cells[i * 2], utf8)));
    }
    return text;
}

}  // namespace

// Each string goes one row lower, starting again at the same column, and each code point takes one
// cell.
void lay_text(int row, int column, const std::vector<std::string>& rows, uint8_t attribute)
{
    uint8_t* memory = pc_display_memory();
    for (const std::string& text : rows) {
        int c = column;
        for (char32_t point : code_points(text)) {
            memory[cell_offset(row, c)] = static_cast<uint8_t>(cp437_from_unicode(point));
            memory[attr_offset(row, c)] = attribute;
            c++;
        }
        row++;
    }
}

// Both corners are inclusive, so right - left + 1 cells are read from each row.
std::vector<std::string> image_text(const ScreenImage& image, int top, int left, int bottom, int right)
{
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; row++)
        rows.push_back(glyphs(image.bytes + cell_offset(row, left), right - left + 1));
    return rows;
}

std::vector<std::string> shown_text(int top, int left, int bottom, int right)
{
    ScreenImage image;
    save_screen(image);
    return image_text(image, top, left, bottom, right);
}

// tone_count counts every tone, and tones is indexed modulo pc_tone_log_size, so the log is read
// as a ring from index first.
std::vector<int> tones_since(int first)
{
    std::vector<int> frequencies;
    for (int i = first; i < pc.speaker.tone_count; i++) {
        const uint16_t divisor = pc.speaker.tones[i % pc_tone_log_size].divisor;
        // A zero divisor gives frequency 0 instead of a division.
        frequencies.push_back(divisor ? static_cast<int>(pit_clock_hz / divisor) : 0);
    }
    return frequencies;
}

int note(int frequency)
{
    // Divides the clock twice with truncation, as the timer does through its 16-bit divisor, so
    // the result matches what tones_since reports for that note.
    return static_cast<int>(pit_clock_hz / static_cast<uint16_t>(pit_clock_hz / frequency));
}
