// ANSI attribute output: the exact bytes of ansi_set_colours, the border it sets, and the
// standard-output buffer behind it.
#include <cstdio>
#include <string>

#include "screen/ansi_output.h"
#include "tests/harness.h"

namespace {

class AnsiOutputTest : public PcTest {
protected:
    // The collected bytes are taken by length, since the buffer is not read as a C string.
    static std::string written()
    {
        return std::string(reinterpret_cast<const char*>(ansi_output.bytes), ansi_output.length);
    }
};

struct ColoursCase {
    int foreground;
    int background;
    const char* bytes;
};

// The four flag cases, the listed edge cases, and every background range reduced to 0-7.
const ColoursCase colours_cases[] = {
    {7, 0, "\x1b[0m\x1b[0m\x1b[37;40m"},   // neither flag: the reset twice
    {14, 1, "\x1b[0m\x1b[1m\x1b[33;44m"},  // bright
    {20, 0, "\x1b[0m\x1b[5m\x1b[31;40m"},  // blink
    {31, 7, "\x1b[5m\x1b[1m\x1b[37;47m"},  // both: no reset at all
    {2, 8, "\x1b[0m\x1b[0m\x1b[32;40m"},   // background 8 is 0
    {0, 0, "\x1b[0m\x1b[0m\x1b[30;40m"},   {8, 0, "\x1b[0m\x1b[1m\x1b[30;40m"},  // dark grey is bright black
    {15, 15, "\x1b[0m\x1b[1m\x1b[37;47m"}, {16, 0, "\x1b[0m\x1b[5m\x1b[30;40m"},
    {23, 6, "\x1b[0m\x1b[5m\x1b[37;43m"},  {24, 0, "\x1b[5m\x1b[1m\x1b[30;40m"},
    {1, 3, "\x1b[0m\x1b[0m\x1b[34;46m"},  // blue and cyan change places with ANSI's order
    {3, 4, "\x1b[0m\x1b[0m\x1b[36;41m"},   {5, 12, "\x1b[0m\x1b[0m\x1b[35;41m"},  // 12 is red
    {6, 21, "\x1b[0m\x1b[0m\x1b[33;45m"},                                         // 21 is magenta
    {4, 26, "\x1b[0m\x1b[0m\x1b[31;42m"},                                         // 26 is green
    {7, 31, "\x1b[0m\x1b[0m\x1b[37;47m"},
};

TEST_F(AnsiOutputTest, WritesTheExactSequencesForEveryFlagCaseAndBackgroundRange)
{
    for (const ColoursCase& c : colours_cases) {
        // With no stream the bytes stay in ansi_output. Resetting each time makes written() show
        // this call's bytes alone.
        ansi_output_reset(nullptr);
        ansi_set_colours(c.foreground, c.background, 0);
        EXPECT_EQ(written(), c.bytes) << "foreground " << c.foreground << ", background " << c.background;
    }
}

TEST_F(AnsiOutputTest, EveryColourMapsToItsAnsiCode)
{
    // The string is indexed by PC colour: colour 1 gives '4', so ansi_set_colours(1, 1, 0) must
    // end in ESC[34;44m.
    const char digits[] = "04261537";  // the ANSI digit of PC colours 0-7
    for (int colour = 0; colour < 8; colour++) {
        ansi_output_reset(nullptr);
        ansi_set_colours(colour, colour, 0);
        const std::string expected =
            std::string("\x1b[0m\x1b[0m\x1b[3") + digits[colour] + ";4" + digits[colour] + "m";
        EXPECT_EQ(written(), expected) << "colour " << colour;
    }
}

TEST_F(AnsiOutputTest, EachCallSetsTheBorderItIsGiven)
{
    // The border starts at 12, a value neither call passes, so a call that left it alone would
    // show.
    set_border(12);
    ansi_set_colours(7, 0, 9);
    EXPECT_EQ(pc.adapter.border, 9);
    ansi_set_colours(20, 1, 0);
    EXPECT_EQ(pc.adapter.border, 0);
}

TEST_F(AnsiOutputTest, NoCallWritesMoreThanTheLongestSequence)
{
    // Each string in colours_cases is 4 + 4 + 8 = 16 bytes: two rendition sequences and the colour
    // pair. Every one of the 1024 pairs must give that same length.
    for (int foreground = 0; foreground < 32; foreground++)
        for (int background = 0; background < 32; background++) {
            ansi_output_reset(nullptr);
            ansi_set_colours(foreground, background, 0);
            EXPECT_EQ(ansi_output.length, ansi_sequence_max);
        }
}

TEST_F(AnsiOutputTest, EveryAttributeHasItsWholeSequenceForToday)
{
    // The ANSI colour of each PC colour 0-7, as the terminals' table has them.
    const int ansi_of[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The foreground is bits 0-3, the background bits 4-6 and blink bit 7. For 0x9E: foreground 14
    // gives 90 + 3 = 93, background 1 gives 40 + 4 = 44, and blink adds ;5, so ESC[0;93;44;5m.
    for (int attribute = 0; attribute < 256; attribute++) {
        const int foreground = attribute & 15;
        char expected[32];
        std::snprintf(expected, sizeof expected, "\x1b[0;%d;%d%sm",
                      (foreground < 8 ? 30 : 90) + ansi_of[foreground & 7], 40 + ansi_of[attribute >> 4 & 7],
                      attribute & 0x80 ? ";5" : "");
        // One byte beyond the maximum is kept for the terminator, since the result is read back as
        // a C string.
        char sequence[ansi_attribute_sequence_max + 1];
        const int length = ansi_attribute_sequence(static_cast<uint8_t>(attribute), sequence);
        EXPECT_EQ(std::string(sequence), expected) << attribute;
        EXPECT_EQ(length, static_cast<int>(std::string(expected).size()));
        EXPECT_LE(length, ansi_attribute_sequence_max);
    }
}

// A temporary file standing for standard output.
class AnsiStreamTest : public AnsiOutputTest {
protected:
    std::FILE* stream = nullptr;

    void SetUp() override
    {
        AnsiOutputTest::SetUp();
        stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        // The output goes to the temporary file, so flushed bytes land where stream_text can read
        // them back.
        ansi_output_reset(stream);
    }

    void TearDown() override
    {
        // The output is detached before the file is closed, so it is not left pointing at a closed
        // stream.
        ansi_output_reset(nullptr);
        std::fclose(stream);
    }

    std::string stream_text()
    {
        // The stdio buffer is flushed first so that what ansi_flush wrote is in the file when it
        // is read from the start.
        std::fflush(stream);
        std::string text;
        std::rewind(stream);
        for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text += static_cast<char>(c);
        return text;
    }
};

TEST_F(AnsiStreamTest, FlushWritesTheBufferOnceAndEmptiesIt)
{
    ansi_put_text("abc");
    ansi_set_colours(7, 0, 0);
    // Before ansi_flush nothing reaches the stream. After it, the three letters come first, then
    // the 16 colour bytes, in call order.
    EXPECT_EQ(stream_text(), "");
    EXPECT_TRUE(ansi_flush());
    EXPECT_EQ(ansi_output.length, 0);
    EXPECT_EQ(stream_text(), "abc\x1b[0m\x1b[0m\x1b[37;40m");
}

TEST_F(AnsiStreamTest, MoreThanTheBufferHoldsArrivesWholeAndInOrder)
{
    std::string expected;
    // Writing 100 bytes past capacity, the expected length of 100 shows the full buffer went out
    // on its own and only the overflow waits. The flush must then deliver every byte in order.
    for (int i = 0; i < ansi_output_capacity + 100; i++) {
        const uint8_t byte = static_cast<uint8_t>(i * 7);
        ansi_put_byte(byte);
        expected += static_cast<char>(byte);
    }
    EXPECT_EQ(ansi_output.length, 100);
    EXPECT_TRUE(ansi_flush());
    EXPECT_EQ(stream_text(), expected);
}

TEST_F(AnsiStreamTest, AFailedWriteIsReportedAndRemembered)
{
    // The stream is opened for reading only, so the write inside ansi_flush fails.
    std::FILE* read_only = std::fopen("/dev/null", "rb");
    ASSERT_NE(read_only, nullptr);
    ansi_output_reset(read_only);
    ansi_put_text("lost");
    EXPECT_FALSE(ansi_flush());
    EXPECT_FALSE(ansi_flush()) << "a later empty flush must not hide the failure";
    std::fclose(read_only);
}

}  // namespace
