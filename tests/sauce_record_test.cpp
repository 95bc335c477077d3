// The SAUCE record: written field by field, found again, its texts checked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "art/sauce.h"

namespace {

// The record stores its numbers low byte first, so these helpers rebuild them from the raw bytes
// and the layout is checked without going through sauce_read; in le32 the cast keeps the shift of
// the top byte by 24 in unsigned arithmetic.
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
std::string text(const uint8_t* p, int size) { return std::string(reinterpret_cast<const char*>(p), size); }

TEST(SauceRecord, IsWrittenFieldByField)
{
    Sauce record =
        sauce_record(sauce_binary_text, 40, 80, 25, 4000, sauce_flag_ice | sauce_spacing_8, {2026, 3, 7});
    ASSERT_EQ(sauce_set_text(record.title, sauce_title_size, "Dawn"), sauce_text_set);
    ASSERT_EQ(sauce_set_text(record.author, sauce_author_size, "Ann"), sauce_text_set);
    ASSERT_EQ(sauce_set_text(record.group, sauce_group_size, "╔ Crew ╗"), sauce_text_set);
    uint8_t out[sauce_trailer_bytes];
    // Filling with 0xEE makes any byte sauce_write leaves unwritten show up, rather than matching
    // an expected zero or blank by chance.
    std::memset(out, 0xEE, sizeof out);
    sauce_write(record, out);

    EXPECT_EQ(out[0], 26);
    // out[0] is the SUB byte ahead of the record, so r points at the record and the offsets below
    // are the record's own: the title at 7, just after "SAUCE00".
    const uint8_t* r = out + 1;
    EXPECT_EQ(text(r, 7), "SAUCE00");
    EXPECT_EQ(text(r + 7, 35), "Dawn" + std::string(31, ' '));
    EXPECT_EQ(text(r + 42, 20), "Ann" + std::string(17, ' '));
    // Each box-drawing character becomes one byte, so the 8 characters take 8 bytes and 12 blanks
    // pad the field to 20.
    EXPECT_EQ(text(r + 62, 20), "\xC9 Crew \xBB" + std::string(12, ' '));
    EXPECT_EQ(text(r + 82, 8), "20260307");
    EXPECT_EQ(le32(r + 90), 4000u);
    EXPECT_EQ(r[94], 5);
    EXPECT_EQ(r[95], 40);
    EXPECT_EQ(le16(r + 96), 80);
    EXPECT_EQ(le16(r + 98), 25);
    EXPECT_EQ(le16(r + 100), 0);
    EXPECT_EQ(le16(r + 102), 0);
    EXPECT_EQ(r[104], 0);
    EXPECT_EQ(r[105], 0x03);
    // The text fields are padded with blanks, the font name with NUL bytes.
    EXPECT_EQ(text(r + 106, 22), std::string("IBM VGA") + std::string(15, '\0'));
}

TEST(SauceRecord, TextsAreRefusedWhole)
{
    struct Case {
        const char* text;
        SauceTextResult result;
    } cases[] = {
        {"", sauce_text_set},
        {"12345678901234567890", sauce_text_set},        // exactly the field
        {"123456789012345678901", sauce_text_too_long},  // one more
        {"ÇüéâäàåçêëèïîìÄÅÉæÆôö", sauce_text_too_long},  // 21 characters, 42 bytes
        {"ÇüéâäàåçêëèïîìÄÅÉæÆô", sauce_text_set},        // 20 characters, 40 bytes
        {"snow ☃", sauce_text_not_cp437},
        {"tab\there", sauce_text_not_cp437},
        {"\xC3", sauce_text_bad_utf8},
    };
    // A refused text must leave the field exactly as it was: all 20 bytes still 'x'.
    for (const Case& c : cases) {
        uint8_t field[sauce_author_size];
        std::memset(field, 'x', sizeof field);
        EXPECT_EQ(sauce_set_text(field, sizeof field, c.text), c.result) << c.text;
        if (c.result != sauce_text_set) {
            EXPECT_EQ(text(field, sizeof field), std::string(20, 'x')) << c.text;
        }
    }
}

TEST(SauceRecord, IsFoundBehindTheArtAndItsComments)
{
    // The art, the SUB byte, a comment block of one line, the record.
    std::string file = "\x1b[1;31mHello";
    // The art is 12 bytes, and the content length sauce_read reports must stop there, before the
    // SUB byte.
    const uint32_t art = file.size();
    file += '\x1a';
    file += "COMNT" + std::string(64, 'c');
    Sauce written = sauce_record(sauce_character, sauce_ansi, 132, 50, art, sauce_flag_ice, {1996, 12, 31});
    // With comments set to 1, the reader has to step back over one 64-byte line and its five-byte
    // tag before the record.
    written.comments = 1;
    uint8_t trailer[sauce_trailer_bytes];
    sauce_write(written, trailer);
    // The record is appended without its own leading SUB byte, because here that byte already
    // follows the art, ahead of the comments.
    file.append(reinterpret_cast<const char*>(trailer + 1), sauce_record_bytes);

    Sauce found;
    uint32_t content = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    ASSERT_TRUE(sauce_read(bytes, file.size(), found, content));
    EXPECT_EQ(content, art);
    EXPECT_EQ(found.data_type, sauce_character);
    EXPECT_EQ(found.file_type, sauce_ansi);
    EXPECT_EQ(found.tinfo[0], 132);
    EXPECT_EQ(found.tinfo[1], 50);
    EXPECT_EQ(found.flags, sauce_flag_ice);
    EXPECT_EQ(found.date.year, 1996);
    EXPECT_EQ(found.date.day, 31);
    EXPECT_EQ(std::string(found.font), "IBM VGA");

    // Without its record the same bytes are all art; a file shorter than a record too.
    EXPECT_FALSE(sauce_read(bytes, art + 1, found, content));
    // Cut at 13 bytes with no record behind them, everything counts as content.
    EXPECT_EQ(content, art + 1);
    EXPECT_FALSE(sauce_read(bytes, 3, found, content));
}

}  // namespace
