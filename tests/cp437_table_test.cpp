// Code page 437 as Unicode: the glyph of every byte, the way back from Unicode, and the UTF-8
// form that the terminal and the converter's banner write.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pc/cp437.h"

namespace {

std::string utf8_of(uint8_t byte)
{
    char out[cp437_utf8_max];
    return std::string(out, static_cast<size_t>(cp437_utf8(byte, out)));
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndAsciiIsItself)
{
    EXPECT_EQ(sizeof cp437_glyphs / sizeof cp437_glyphs[0], 256u);
    std::set<char32_t> seen(cp437_glyphs, cp437_glyphs + 256);
    EXPECT_EQ(seen.size(), 256u);
    for (int byte = 32; byte <= 126; byte++) EXPECT_EQ(cp437_glyphs[byte], static_cast<char32_t>(byte));
}

TEST(Cp437, ControlBytesAreGraphicGlyphs)
{
    const struct {
        int byte;
        char32_t glyph;
    } cases[] = {{0, 0},           {1, U'\u263A'},   {7, U'\u2022'},   {8, U'\u25D8'},   {10, U'\u25D9'},
                 {13, U'\u266A'},  {27, U'\u2190'},  {31, U'\u25BC'},  {127, U'\u2302'}, {176, U'\u2591'},
                 {201, U'\u2554'}, {205, U'\u2550'}, {219, U'\u2588'}, {225, U'\u00DF'}, {255, U'\u00A0'}};
    for (const auto& c : cases) EXPECT_EQ(cp437_glyphs[c.byte], c.glyph) << c.byte;
    for (int byte = 1; byte < 32; byte++) EXPECT_GE(cp437_glyphs[byte], 0xA0u) << byte;
}

TEST(Cp437, UnicodeFindsItsByteBackOrNothing)
{
    for (int byte = 1; byte < 256; byte++) EXPECT_EQ(cp437_from_unicode(cp437_glyphs[byte]), byte);
    EXPECT_EQ(cp437_from_unicode(0), -1);
    EXPECT_EQ(cp437_from_unicode(U'\u20AC'), -1);  // euro sign
    EXPECT_EQ(cp437_from_unicode(U'\u00E9'), 130);
}

TEST(Cp437, GlyphsEncodeAsUtf8)
{
    const struct {
        uint8_t byte;
        const char* text;
    } cases[] = {
        {'A', "A"},      {0, " "},         // the empty cell
        {1, "\u263A"},   {127, "\u2302"},  // smiley, house
        {130, "\u00E9"}, {255, "\u00A0"},  // two bytes
        {201, "\u2554"}, {219, "\u2588"},  // three bytes
    };
    for (const auto& c : cases) EXPECT_EQ(utf8_of(c.byte), c.text) << int(c.byte);
    // Every glyph but the empty cell decodes back to its code point.
    for (int byte = 1; byte < 256; byte++) {
        const std::string text = utf8_of(static_cast<uint8_t>(byte));
        ASSERT_FALSE(text.empty());
        ASSERT_LE(text.size(), static_cast<size_t>(cp437_utf8_max));
        const uint8_t lead = static_cast<uint8_t>(text[0]);
        char32_t code_point = text.size() == 1 ? lead : lead & (text.size() == 2 ? 0x1F : 0x0F);
        for (size_t i = 1; i < text.size(); i++) {
            EXPECT_EQ(static_cast<uint8_t>(text[i]) & 0xC0, 0x80) << byte;
            code_point = code_point << 6 | (static_cast<uint8_t>(text[i]) & 0x3F);
        }
        EXPECT_EQ(code_point, cp437_glyphs[byte]) << byte;
    }
}

}  // namespace
