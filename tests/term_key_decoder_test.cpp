// Terminal bytes to PC keys, with time as an input: "these bytes at this time give these keys".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "term/key_decoder.h"

namespace {

using Keys = std::vector<std::pair<int, int>>;

class KeyDecoderTest : public ::testing::Test {
protected:
    KeyDecoder decoder;
    uint64_t now = 1000000;

    std::vector<MouseReport> reports;  // the mouse reports settled so far

    // Bytes arriving now; the keys they settle.
    Keys feed(const std::string& bytes)
    {
        TerminalInput inputs[512];
        const int count = decode_keys(decoder, reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<int>(bytes.size()), now, inputs, 512);
        Keys found;
        for (int i = 0; i < count; i++) {
            if (inputs[i].is_mouse)
                reports.push_back(inputs[i].mouse);
            else
                found.emplace_back(inputs[i].key.character, inputs[i].key.scan);
        }
        return found;
    }

    // Time passes with no byte.
    Keys wait(uint64_t microseconds)
    {
        now += microseconds;
        return feed("");
    }
};

TEST_F(KeyDecoderTest, SequencesGiveThePcKeys)
{
    const struct {
        const char* bytes;
        Keys keys;
    } cases[] = {
        {"a", {{'a', scan_a}}},
        {"\r", {{13, scan_enter}}},
        {"\x7f", {{8, scan_backspace}}},
        {"\x03", {{3, scan_c}}},
        {"\x1b[A", {{0, scan_up}}},
        {"\x1bOA", {{0, scan_up}}},
        {"\x1b[1;2A", {{'8', scan_up}}},
        {"\x1b[1;5D", {{0, scan_ctrl_left}}},
        {"\x1b[1;6D", {{0, scan_ctrl_left}}},  // Ctrl wins over Shift
        {"\x1b[5;5~", {{0, scan_ctrl_page_up}}},
        {"\x1b[6;2~", {{'3', scan_page_down}}},
        {"\x1bOP", {{0, scan_f1}}},
        {"\x1b[1;2P", {{0, scan_shift_f1}}},
        {"\x1b[21;5~", {{0, scan_ctrl_f1 + 9}}},
        {"\x1b[21;3~", {{0, scan_alt_f1 + 9}}},
        {"\x1b[1;7P", {{0, scan_alt_f1}}},  // Alt wins over Ctrl
        {"\x1b[[E", {{0, scan_f5}}},
        {"\x1b[Z", {{0, scan_tab}}},
        {"\x1bx", {{0, scan_x}}},
        {"\x1b"
         "0",
         {{0, scan_f10}}},
        {"\x1b!", {{0, scan_f1}}},  // Alt with the key of '!' is Alt-1
        {"\x1b+", {{0, scan_alt_equals}}},
        {"\x1b-", {{0, scan_alt_minus}}},
        {"\x1b=", {{0, scan_alt_equals}}},
        {"\x1b\x7f", {{0, scan_backspace}}},  // Alt-Backspace, as DEL and as BS
        {"\x1b\x08", {{0, scan_backspace}}},
        {"\x1b\x1bOQ", {{0, scan_alt_f1 + 1}}},
        {"\xe2\x95\x94", {{201, 0}}},
        {"\xc3\xa9z", {{130, 0}, {'z', scan_z}}},
        {"\xe2\x82\xacz", {{'z', scan_z}}},  // no PC character: dropped
        {"\x1b[1;5A"
         "z",
         {{'z', scan_z}}},                // Ctrl-Up: no PC key
        {"\x1b[24~z", {{'z', scan_z}}},   // F12: no PC key
        {"\x1b[200~z", {{'z', scan_z}}},  // an unknown sequence goes whole
        {"\x1b[1;10Az", {{'z', scan_z}}},
        {"\x1b\x01z", {{'z', scan_z}}},
        {"\xffz", {{'z', scan_z}}},  // not UTF-8
    };
    for (const auto& c : cases) {
        key_decoder_reset(decoder);
        EXPECT_EQ(feed(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(decoder.length, 0) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST_F(KeyDecoderTest, ALoneEscapeWaitsForTheTimeout)
{
    EXPECT_EQ(feed("\x1b"), Keys{});
    EXPECT_EQ(key_decoder_wait_us(decoder, now), static_cast<int64_t>(escape_timeout_us));
    EXPECT_EQ(wait(escape_timeout_us - 1), Keys{});
    EXPECT_EQ(key_decoder_wait_us(decoder, now), 1);
    EXPECT_EQ(wait(1), (Keys{{27, scan_escape}}));
    EXPECT_EQ(key_decoder_wait_us(decoder, now), -1);
}

TEST_F(KeyDecoderTest, ALateByteAfterEscapeIsAKeyOfItsOwn)
{
    feed("\x1b");
    now += escape_timeout_us;
    EXPECT_EQ(feed("x"), (Keys{{27, scan_escape}, {'x', scan_x}}));
}

TEST_F(KeyDecoderTest, SequencesSplitAcrossReadsAreJoined)
{
    EXPECT_EQ(feed("\x1b["), Keys{});
    now += escape_timeout_us / 2;
    EXPECT_EQ(feed("1;"), Keys{});
    now += escape_timeout_us / 2;
    EXPECT_EQ(feed("2C"), (Keys{{'6', scan_right}}));
    EXPECT_EQ(feed("\xe2\x95"), Keys{});
    EXPECT_EQ(feed("\x9d"), (Keys{{188, 0}}));
}

TEST_F(KeyDecoderTest, UnfinishedKeysAreSettledByTheTimeout)
{
    const struct {
        const char* bytes;
        Keys keys;
    } cases[] = {
        {"\x1bO", {{0, scan_o}}},  // Alt-O
        {"\x1b[", {}},             // Alt-[ has no PC key
        {"\x1b[1;", {}},
        {"\x1b\x1b", {{27, scan_escape}, {27, scan_escape}}},
        {"\xe2\x95", {}},
    };
    for (const auto& c : cases) {
        key_decoder_reset(decoder);
        EXPECT_EQ(feed(c.bytes), Keys{}) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(wait(escape_timeout_us), c.keys) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(decoder.length, 0);
    }
}

TEST_F(KeyDecoderTest, EndlessSequenceIsDroppedWithoutOverflow)
{
    std::string noise = "\x1b[";
    noise += std::string(300, '1');
    feed(noise);
    EXPECT_LE(decoder.length, key_decoder_capacity);
    wait(escape_timeout_us);
    EXPECT_EQ(feed("q"), (Keys{{'q', scan_q}}));
}

// Every form of mouse report comes out whole as one report, and never as a key: X10 (three
// bytes offset by 32), SGR 1006 (press M, release m) and urxvt 1015 (decimal, offset by 32).
TEST_F(KeyDecoderTest, MouseReportsComeOutWholeInEveryForm)
{
    const struct {
        const char* bytes;
        MouseReport report;
    } cases[] = {
        {"\x1b[M !!", {mouse_press, mouse_left, 0, 0}},
        {"\x1b[M\x22\x2a\x25", {mouse_press, mouse_right, 4, 9}},
        {"\x1b[M#!!", {mouse_release, mouse_none, 0, 0}},
        {"\x1b[M@%&", {mouse_drag, mouse_left, 5, 4}},
        {"\x1b[M`!!", {mouse_press, mouse_wheel, 0, 0}},
        {"\x1b[<0;12;7M", {mouse_press, mouse_left, 6, 11}},
        {"\x1b[<0;12;7m", {mouse_release, mouse_left, 6, 11}},
        {"\x1b[<1;1;1M", {mouse_press, mouse_middle, 0, 0}},
        {"\x1b[<32;80;25M", {mouse_drag, mouse_left, 24, 79}},
        {"\x1b[<16;3;3M", {mouse_press, mouse_left, 2, 2}},  // with Ctrl
        {"\x1b[<65;3;3M", {mouse_press, mouse_wheel, 2, 2}},
        {"\x1b[<128;3;3M", {mouse_press, mouse_other, 2, 2}},
        {"\x1b[<0;300;200M", {mouse_press, mouse_left, 199, 299}},  // beyond X10's 223
        {"\x1b[32;12;7M", {mouse_press, mouse_left, 6, 11}},
        {"\x1b[35;12;7M", {mouse_release, mouse_none, 6, 11}},
        {"\x1b[64;2;2M", {mouse_drag, mouse_left, 1, 1}},
    };
    for (const auto& c : cases) {
        key_decoder_reset(decoder);
        reports.clear();
        EXPECT_EQ(feed(std::string(c.bytes) + "z"), (Keys{{'z', scan_z}}))
            << testing::PrintToString(std::string(c.bytes));
        ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(reports[0], c.report) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST_F(KeyDecoderTest, AMouseReportSplitAcrossReadsIsJoined)
{
    EXPECT_EQ(feed("\x1b[M"), Keys{});
    EXPECT_EQ(feed(" "), Keys{});
    EXPECT_EQ(feed("!!a"), (Keys{{'a', scan_a}}));
    EXPECT_EQ(reports, (std::vector<MouseReport>{{mouse_press, mouse_left, 0, 0}}));
    EXPECT_EQ(feed("\x1b[<0;5"), Keys{});
    EXPECT_EQ(feed(";9M"), Keys{});
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], (MouseReport{mouse_press, mouse_left, 8, 4}));
}

// Strings a terminal sends (OSC, DCS, SOS, PM, APC), ended by BEL or ESC backslash, give
// nothing at all: their introducers are Alt keys (Alt-P, Alt-X, Alt-6, Alt-minus) that must
// not run, and their text must not be typed.
TEST_F(KeyDecoderTest, TerminalStringsAreDroppedUpToTheirTerminator)
{
    const char* const strings[] = {
        "\x1b]11;rgb:0000/0000/0000\x07",
        "\x1b]10;rgb:ffff/ffff/ffff\x1b\\",
        "\x1bP1$r0m\x1b\\",
        "\x1bP>|XTerm(367)\x1b\\",
        "\x1bXsos text\x1b\\",
        "\x1b^privacy message\x1b\\",
        "\x1b_Gi=1;OK\x1b\\",
        "\x1b]52;c;\x07",
    };
    for (const char* text : strings) {
        key_decoder_reset(decoder);
        EXPECT_EQ(feed(std::string(text) + "z"), (Keys{{'z', scan_z}}))
            << testing::PrintToString(std::string(text));
        EXPECT_EQ(wait(escape_timeout_us), Keys{});
    }
    // One far longer than the decoder holds goes whole as well, however it arrives.
    key_decoder_reset(decoder);
    EXPECT_EQ(feed("\x1b]4;1;" + std::string(500, 'a')), Keys{});
    now += escape_timeout_us / 2;
    EXPECT_EQ(feed(std::string(300, 'b') + "\x1b"), Keys{});
    EXPECT_EQ(feed("\\z"), (Keys{{'z', scan_z}}));
}

TEST_F(KeyDecoderTest, StringIntroducersAloneAreStillAltKeys)
{
    const struct {
        const char* bytes;
        Keys keys;
    } cases[] = {
        {"\x1bP", {{0, scan_p}}},
        {"\x1bX", {{0, scan_x}}},
        {"\x1b_", {{0, scan_alt_minus}}},
        {"\x1bPd", {{0, scan_p}, {'d', scan_d}}},      // Alt-P and the answer typed at once
        {"\x1bX\x1b[A", {{0, scan_x}, {0, scan_up}}},  // another key's ESC inside: no string
        {"\x1b]", {}},                                 // Alt-] has no PC key
    };
    for (const auto& c : cases) {
        key_decoder_reset(decoder);
        Keys found = feed(c.bytes);
        const Keys later = wait(escape_timeout_us);
        found.insert(found.end(), later.begin(), later.end());
        EXPECT_EQ(found, c.keys) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(decoder.length, 0);
    }
}

}  // namespace
