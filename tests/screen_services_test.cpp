// Cursor, keyboard, sound and timing services on the virtual clock: no test waits in real time.
#include <cstdio>
#include <vector>

#include "tests/harness.h"

namespace {

using ScreenServices = PcTest;

}  // namespace

// set_cursor takes a 1-based row and column, while pc.cursor holds the 0-based BIOS values, so
// (25, 80) is stored as row 24, column 79, and cursor_position must turn it back into (25, 80).
TEST_F(ScreenServices, CursorIsOneBasedOverTheZeroBasedBios)
{
    // The top-left corner, the bottom-right corner and a middle cell.
    const int positions[][2] = {{1, 1}, {25, 80}, {13, 40}};
    for (const auto& at : positions) {
        set_cursor(at[0], at[1]);
        EXPECT_EQ(pc.cursor.row, at[0] - 1);
        EXPECT_EQ(pc.cursor.column, at[1] - 1);
        EXPECT_EQ(cursor_position(), std::make_pair(at[0], at[1]));
    }
}

// An ordinary key is read in one call as its character, but a key whose character is 0 is read in
// two calls: first the 0, then its scan code.
TEST_F(ScreenServices, ReadKeyGivesCharactersAndExtendedKeysInTwoCalls)
{
    struct Case {
        const char* name;
        PcKey key;
        // The bytes that successive read_key calls must return for this key, in order.
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"F2", {0, scan_f2}, {0, scan_f2}},
        {"alt-s", {0, scan_s}, {0, scan_s}},
        {"a", {'a', scan_a}, {'a'}},
        {"ctrl-c", {3, scan_c}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type_key(c.key.character, c.key.scan);
        for (uint8_t expected : c.bytes) EXPECT_EQ(read_key(), expected);
    }
    // Once every typed key has been read, a further read throws KeysExhausted.
    EXPECT_THROW(read_key(), KeysExhausted);
}

TEST_F(ScreenServices, PollKeyReturnsAtOnceWhenNoKeyWaits)
{
    // A nonzero start time makes any wait inside poll_key show up as a change of now_us.
    pc.now_us = 5000;
    // The 99s prove that poll_key clears both outputs when no key waits.
    uint8_t character = 99;
    uint8_t scan = 99;
    EXPECT_EQ(poll_key(character, scan), 0);
    EXPECT_EQ(character, 0);
    EXPECT_EQ(scan, 0);
    EXPECT_EQ(pc.now_us, 5000u);

    type_key('a', scan_a);
    type_extended(scan_f1);
    // Unlike read_key, poll_key gives an extended key in one call, as character 0 with its scan
    // code.
    EXPECT_EQ(poll_key(character, scan), 1);
    EXPECT_EQ(character, 'a');
    EXPECT_EQ(scan, scan_a);
    EXPECT_EQ(poll_key(character, scan), 1);
    EXPECT_EQ(character, 0);
    EXPECT_EQ(scan, scan_f1);
    // Each successful poll took its key out of the buffer.
    EXPECT_EQ(pc.keyboard.count, 0);
    EXPECT_EQ(poll_key(character, scan), 0);
}

// The latched divisor is the timer clock divided by the frequency, cut to its low 16 bits;
// frequencies above 0x7FFF are first limited to 0x7FFF, so 0x8000 and 0xFFFF both give 36, like
// 0x7FFE.
TEST_F(ScreenServices, SoundWaitLatchesTheDivisorOfTheFrequency)
{
    struct Case {
        uint16_t frequency;
        uint16_t divisor;
    };
    const Case cases[] = {
        {3, 4510},     // the quotient's low 16 bits
        {0xFFFF, 36},  // limited to 0x7FFF
        {0x8000, 36}, {523, 2281}, {19, 62798}, {1000, 1193}, {0x7FFE, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        // The speaker is reset so that tone_count counts only this call's tone.
        pc.speaker = PcSpeaker{};
        // Starting exactly on a tick boundary makes a one-tick tone last one whole tick period.
        pc.now_us = first_microsecond_of_tick(100);
        sound_wait(c.frequency, 1);
        EXPECT_EQ(pc.speaker.mode, 0xB6);
        ASSERT_EQ(pc.speaker.tone_count, 1);
        EXPECT_EQ(pc.speaker.tones[0].divisor, c.divisor);
        EXPECT_EQ(pc.speaker.tones[0].start_us, first_microsecond_of_tick(100));
        EXPECT_EQ(pc.speaker.tones[0].length_us,
                  first_microsecond_of_tick(101) - first_microsecond_of_tick(100));
        EXPECT_EQ(pc.now_us, first_microsecond_of_tick(101));
        // Afterwards the two speaker bits of port 0x61 are off again.
        EXPECT_EQ(pc.speaker.port61 & 3, 0);
    }
}

// 0 and 0x7FFF itself are rests: no tone is recorded and the timer mode is not written, yet the
// call still waits its ticks. Contrast this with 0x8000 and above, which are limited to 0x7FFF and
// still sound.
TEST_F(ScreenServices, SoundWaitIsSilentForZeroAndForTheRestValue)
{
    for (const uint16_t frequency : {uint16_t{0}, uint16_t{0x7FFF}}) {
        SCOPED_TRACE(frequency);
        pc.speaker = PcSpeaker{};
        pc.now_us = first_microsecond_of_tick(200);
        sound_wait(frequency, 5);
        EXPECT_EQ(pc.speaker.tone_count, 0);
        EXPECT_EQ(pc.speaker.mode, 0);  // the timer is not touched
        EXPECT_EQ(pc.now_us, first_microsecond_of_tick(205));
    }
}

// With zero ticks the call returns at once, even in mid-tick, whether or not the frequency would
// sound.
TEST_F(ScreenServices, SoundWaitOfNoTicksReturnsAtOnce)
{
    for (const uint16_t frequency : {uint16_t{523}, uint16_t{0}}) {
        pc.now_us = first_microsecond_of_tick(7) + 10;
        sound_wait(frequency, 0);
        EXPECT_EQ(pc.now_us, first_microsecond_of_tick(7) + 10);
        EXPECT_EQ(pc.speaker.tone_count, 0);
        EXPECT_EQ(pc.speaker.mode, 0);
    }
}

// The wait counts changes of the tick counter rather than elapsed time, so a start in mid-tick
// ends early. For example, starting 30000 us into tick 1000 with 18 ticks ends at the start of
// tick 1018.
TEST_F(ScreenServices, SoundWaitEndsAtTheNthChangeOfTheCounter)
{
    struct Case {
        uint64_t start_us;
        uint16_t ticks;
        uint64_t end_us;
    };
    const Case cases[] = {
        {first_microsecond_of_tick(1000), 18, first_microsecond_of_tick(1018)},
        {first_microsecond_of_tick(1000) + 30000, 18,
         first_microsecond_of_tick(1018)},  // 17 whole periods and a part
        {first_microsecond_of_tick(65530), 5,
         first_microsecond_of_tick(65535)},  // ends on 65535 without a wrap
        // The end would pass 65535: wait for the wrap, then the full count.
        {first_microsecond_of_tick(65534), 5, first_microsecond_of_tick(65536 + 5)},
        {first_microsecond_of_tick(65535) + 1000, 1, first_microsecond_of_tick(65536 + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start_us);
        pc.speaker = PcSpeaker{};
        pc.now_us = c.start_us;
        sound_wait(440, c.ticks);
        EXPECT_EQ(pc.now_us, c.end_us);
        ASSERT_EQ(pc.speaker.tone_count, 1);
        // The tone covers the whole wait, from the call to the last counter change.
        EXPECT_EQ(pc.speaker.tones[0].length_us, c.end_us - c.start_us);
    }
}

// Port 0x61 is restored to its earlier value. When its speaker bits were already on (0x03), no
// tone is recorded and the speaker stays sounding.
TEST_F(ScreenServices, SoundWaitPutsPort61Back)
{
    pc.speaker.port61 = 0x30;
    sound_wait(523, 1);
    EXPECT_EQ(pc_in(0x61), 0x30);
    EXPECT_EQ(pc.speaker.tone_count, 1);

    pc.speaker = PcSpeaker{};
    pc.speaker.port61 = 0x03;  // already sounding: it stays on
    sound_wait(523, 1);
    EXPECT_EQ(pc_in(0x61), 0x03);
    EXPECT_EQ(pc.speaker.tone_count, 0);
}

// The wait counts changes of the clock's seconds, and a second already under way counts as the
// first one. For example, starting at 0.9 s with a count of 2 ends just after 2.0 s.
TEST_F(ScreenServices, WaitSecondsWaitsForThatManyChangesOfTheSecond)
{
    struct Case {
        uint64_t start_us;
        int count;
        uint64_t earliest_end_us;
    };
    const Case cases[] = {
        {0, 2, 2000000},
        {900000, 2, 2000000},  // a second already under way counts as one
        {5000000, 1, 6000000},
        {(86400ULL - 1) * 1000000 + 500000, 1, 86400ULL * 1000000},  // 59 to 0 at midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start_us);
        pc.now_us = c.start_us;
        wait_seconds(c.count);
        EXPECT_GE(pc.now_us, c.earliest_end_us);
        // The clock is only looked at on ticks, so the end falls within one tick period (under
        // 55000 us) after the second changes.
        EXPECT_LT(pc.now_us, c.earliest_end_us + 55000);  // the first tick after the change
    }
}

// A count of zero or less does not advance the virtual clock.
TEST_F(ScreenServices, WaitSecondsOfZeroOrLessReturnsAtOnce)
{
    pc.now_us = 1234567;
    wait_seconds(0);
    wait_seconds(-3);
    EXPECT_EQ(pc.now_us, 1234567u);
}

// The time is split from now_us with the hundredths truncated, so 999999 us gives 99 and not a
// rounded 100.
TEST_F(ScreenServices, GetTimeReadsTheDosClock)
{
    pc.now_us = (21 * 3600ULL + 7 * 60 + 59) * 1000000 + 999999;
    int hours = -1, minutes = -1, seconds = -1, hundredths = -1;
    get_time(hours, minutes, seconds, hundredths);
    EXPECT_EQ(hours, 21);
    EXPECT_EQ(minutes, 7);
    EXPECT_EQ(seconds, 59);
    EXPECT_EQ(hundredths, 99);
}

TEST_F(ScreenServices, FileLengthLeavesThePosition)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // An empty stream has length 0.
    EXPECT_EQ(file_length(stream), 0u);
    for (int i = 0; i < 4003; i++) std::fputc(i & 0xFF, stream);
    std::fseek(stream, 100, SEEK_SET);
    EXPECT_EQ(file_length(stream), 4003u);
    // file_length seeks back to where the stream was: the position is still 100, and the next byte
    // read is 100 because byte i holds i & 0xFF.
    EXPECT_EQ(std::ftell(stream), 100);
    EXPECT_EQ(std::fgetc(stream), 100);
    std::fclose(stream);
}
