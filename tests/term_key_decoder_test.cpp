// Terminal bytes to PC keys, with time as an input: "these bytes at this time give these keys".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "term/key_decoder.h"

namespace {

using Keys = std::vector<std::pair<int, int>>;

// Each test gets its own fixture, so it starts with a new decoder and a clock at 1000000
// microseconds. Time moves only when a test changes now or calls wait.
class KeyDecoderTest : public ::testing::Test {
protected:
    KeyDecoder decoder;
    // The clock in microseconds that feed passes to decode_keys with every read.
    uint64_t now = 1000000;

    // Bytes arriving now; the keys they settle.
    Keys feed(const std::string& bytes)
    {
        // Room for 512 keys from one read; decode_keys is given the same bound as its last
        // argument.
        PcKey keys[512];
        // The bytes are passed as unsigned, so values above 0x7f, such as the UTF-8 and 0xff
        // cases, arrive as they are.
        const int count = decode_keys(decoder, reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<int>(bytes.size()), now, keys, 512);
        Keys found;
        // Only the first count entries are filled. Each becomes a (character, scan) pair, so whole
        // key sequences compare with one EXPECT_EQ.
        for (int i = 0; i < count; i++) found.emplace_back(keys[i].character, keys[i].scan);
        return found;
    }

    // Time passes with no byte.
    Keys wait(uint64_t microseconds)
    {
        now += microseconds;
        // An empty read gives the decoder a later time and no byte, so it can settle what it holds
        // once the timeout has passed.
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
        {"\x1bX", {{0, scan_x}}},
        {"\x1b"
         "0",
         {{0, scan_f10}}},
        {"\x1b!", {{0, scan_f1}}},  // Alt with the key of '!' is Alt-1
        {"\x1b_", {{0, scan_alt_minus}}},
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
    // The reset stops bytes held from one case from joining the next.
    for (const auto& c : cases) {
        key_decoder_reset(decoder);
        EXPECT_EQ(feed(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
        // A length of 0 means each case was used up whole, with nothing held for a later read. For
        // example, "\x1b[200~z" drops the unknown sequence entirely and gives only 'z'.
        EXPECT_EQ(decoder.length, 0) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST_F(KeyDecoderTest, ALoneEscapeWaitsForTheTimeout)
{
    EXPECT_EQ(feed("\x1b"), Keys{});
    // Right after the lone ESC the wait is the full timeout. One microsecond short of it the wait
    // is 1, and once the Escape key is given the wait is -1, meaning nothing is pending.
    EXPECT_EQ(key_decoder_wait_us(decoder, now), static_cast<int64_t>(escape_timeout_us));
    EXPECT_EQ(wait(escape_timeout_us - 1), Keys{});
    EXPECT_EQ(key_decoder_wait_us(decoder, now), 1);
    EXPECT_EQ(wait(1), (Keys{{27, scan_escape}}));
    EXPECT_EQ(key_decoder_wait_us(decoder, now), -1);
}

TEST_F(KeyDecoderTest, ALateByteAfterEscapeIsAKeyOfItsOwn)
{
    feed("\x1b");
    // This is the same point at which wait settles a lone ESC in the test above, so the ESC comes
    // out as a key of its own before 'x'.
    now += escape_timeout_us;
    EXPECT_EQ(feed("x"), (Keys{{27, scan_escape}, {'x', scan_x}}));
}

TEST_F(KeyDecoderTest, SequencesSplitAcrossReadsAreJoined)
{
    EXPECT_EQ(feed("\x1b["), Keys{});
    // Each read comes half a timeout after the one before, and the held prefix still joins the
    // rest. Modifier 2 on an arrow gives the digit character, as in the table above: here '6' with
    // scan_right.
    now += escape_timeout_us / 2;
    EXPECT_EQ(feed("1;"), Keys{});
    now += escape_timeout_us / 2;
    EXPECT_EQ(feed("2C"), (Keys{{'6', scan_right}}));
    // The first two bytes of a three-byte UTF-8 character are held until the third arrives; then
    // one PC character, 188, comes out with scan code 0.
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
        // Nothing comes out before the timeout. After it, a prefix that names a PC key gives that
        // key (ESC O is Alt-O), ESC ESC gives two Escapes, and prefixes with no PC key give
        // nothing.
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
    // 302 bytes arrive without a final byte, yet the held length stays within
    // key_decoder_capacity.
    EXPECT_LE(decoder.length, key_decoder_capacity);
    wait(escape_timeout_us);
    // After the timeout the overlong prefix is gone, and a plain byte decodes as usual.
    EXPECT_EQ(feed("q"), (Keys{{'q', scan_q}}));
}

}  // namespace
