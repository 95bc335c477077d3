// The virtual PC itself: keyboard buffer and DOS key reads, the console, the ports, the clock,
// the BIOS cell services and the end of the program.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/harness.h"

using PcMachine = PcTest;

namespace {

// One DOS key-read case: the key typed, and the bytes that successive function 07h calls must
// return.
struct KeyReadCase {
    const char* name;
    PcKey key;
    std::vector<uint8_t> bytes;  // what DOS function 07h returns, call by call
};

// Extended keys, with character 0, return 0 and then the scan code. Ordinary characters return one
// byte, including 3 for Ctrl-C and 255 with scan 0.
const KeyReadCase key_read_cases[] = {
    {"letter a", {'a', scan_a}, {'a'}}, {"ctrl-c is an ordinary character", {3, scan_c}, {3}},
    {"F2", {0, scan_f2}, {0, scan_f2}}, {"alt-s", {0, scan_s}, {0, scan_s}},
    {"byte 255", {255, 0}, {255}},
};

}  // namespace

TEST_F(PcMachine, DosReadKeyGivesTheCharacterOrZeroThenTheScanCode)
{
    for (const KeyReadCase& c : key_read_cases) {
        SCOPED_TRACE(c.name);
        type_key(c.key.character, c.key.scan);
        // The 'z' typed after each key marks where that key's bytes end.
        type_key('z', scan_z);
        for (uint8_t expected : c.bytes) EXPECT_EQ(dos_read_key(), expected);
        EXPECT_EQ(dos_read_key(), 'z');  // the scan code of an ordinary key is never returned
        // Both keys are consumed, so each case starts with an empty buffer.
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(PcMachine, KeyReadWithAnEmptyBufferAsksTheBindingAndStops)
{
    // With no key typed, the DOS read and the BIOS read both throw KeysExhausted rather than wait
    // forever.
    EXPECT_THROW(dos_read_key(), KeysExhausted);
    EXPECT_THROW(bios_take_key(), KeysExhausted);
}

TEST_F(PcMachine, KeyWaitingTestNeitherWaitsNorTakes)
{
    const uint64_t before = pc.now_us;
    EXPECT_FALSE(bios_key_waiting());
    type_key('q', scan_q);
    EXPECT_TRUE(bios_key_waiting());
    // Asking twice still reports the key and the count stays 1, so the check doesn't remove it.
    EXPECT_TRUE(bios_key_waiting());
    EXPECT_EQ(pc.keyboard.count, 1);
    // The check takes no virtual time.
    EXPECT_EQ(pc.now_us, before);
}

TEST_F(PcMachine, KeyboardBufferKeepsOrderAcrossTheRingAndRefusesWhenFull)
{
    // Pushing and taking capacity - 10 keys first moves the ring's start near its end, so the full
    // load after it wraps past the last slot.
    for (int i = 0; i < pc_key_capacity - 10; i++) pc_push_key(1, 0);
    for (int i = 0; i < pc_key_capacity - 10; i++) bios_take_key();
    // i >> 8 also fills the scan byte, so keys stay distinct even past 256 entries.
    for (int i = 0; i < pc_key_capacity; i++)
        ASSERT_TRUE(pc_push_key(static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)));
    // With every slot full, a push returns false and the key is dropped.
    EXPECT_FALSE(pc_push_key('x', 0));
    for (int i = 0; i < pc_key_capacity; i++) {
        const PcKey key = bios_take_key();
        ASSERT_EQ(key.character, static_cast<uint8_t>(i));
        ASSERT_EQ(key.scan, static_cast<uint8_t>(i >> 8));
    }
    EXPECT_EQ(pc.keyboard.count, 0);
}

TEST_F(PcMachine, ConsoleWritesAtTheCursorAndLogsTheBytes)
{
    // bios_set_cursor takes zero-based positions, while cell_char and cursor_position are
    // one-based, so (4,10) is cell (5,11).
    bios_set_cursor(4, 10);
    dos_console_text("AB\nC");
    EXPECT_EQ(cell_char(5, 11), 'A');
    EXPECT_EQ(cell_char(5, 12), 'B');
    // The newline moves to column 1 of the next row, and the log keeps every byte as written.
    EXPECT_EQ(cell_char(6, 1), 'C');
    EXPECT_EQ(cursor_position(), std::make_pair(6, 2));
    EXPECT_EQ(console_text(), "AB\nC");
}

TEST_F(PcMachine, ConsoleLineFeedOnTheLastRowScrollsTheDisplay)
{
    fill_display_with_pattern();
    // Zero-based row 24 is the last row. The line feed scrolls rows 2 to 25 up by one, blanks row
    // 25 and leaves the cursor at its start.
    bios_set_cursor(24, 40);
    dos_console_write('\n');
    EXPECT_EQ(cursor_position(), std::make_pair(25, 1));
    for (int row = 1; row <= 24; row++) EXPECT_EQ(cell_char(row, 5), pattern_char(row + 1, 5)) << row;
    EXPECT_EQ(row_text(25), std::string(80, ' '));
}

TEST_F(PcMachine, ConsoleWrapsAtColumn80)
{
    // Zero-based (2,79) is the last column of row 3. 'x' lands there and 'y' wraps to the start of
    // row 4.
    bios_set_cursor(2, 79);
    dos_console_text("xy");
    EXPECT_EQ(cell_char(3, 80), 'x');
    EXPECT_EQ(cell_char(4, 1), 'y');
    EXPECT_EQ(cursor_position(), std::make_pair(4, 2));
}

TEST_F(PcMachine, ConsoleBellRingsWithoutMovingOrWriting)
{
    fill_display_with_pattern();
    bios_set_cursor(7, 7);
    // Byte 7 only counts a bell. The cursor stays at one-based (8,8), the cell keeps the pattern,
    // and the log still records the byte.
    dos_console_write(7);
    EXPECT_EQ(pc.speaker.bells, 1);
    EXPECT_EQ(cursor_position(), std::make_pair(8, 8));
    EXPECT_EQ(cell_char(8, 8), pattern_char(8, 8));
    EXPECT_EQ(console_text(), "\a");
}

TEST_F(PcMachine, ConsoleLogKeepsTheLatestBytesWhenFull)
{
    // Writes 100 bytes more than the log holds, cycling through a to z. The log must end with the
    // last two bytes written, at indices size + 98 and size + 99.
    for (int i = 0; i < pc_console_log_size + 100; i++) dos_console_write(static_cast<uint8_t>('a' + i % 26));
    const std::string log = console_text();
    ASSERT_FALSE(log.empty());
    EXPECT_LE(log.size(), static_cast<size_t>(pc_console_log_size));
    const int last = pc_console_log_size + 99;
    EXPECT_EQ(log.back(), static_cast<char>('a' + last % 26));
    EXPECT_EQ(log[log.size() - 2], static_cast<char>('a' + (last - 1) % 26));
}

TEST_F(PcMachine, DosExitReachesTheBindingWithItsCode)
{
    // run_until_keys_run_out returns the code passed to dos_exit, and the PC records both the end
    // and the code.
    EXPECT_EQ(run_until_keys_run_out([] { dos_exit(3); }), 3);
    EXPECT_TRUE(pc.ended);
    EXPECT_EQ(pc.exit_code, 3);
}

TEST_F(PcMachine, StatusPortsAlternateAndCountTheirReads)
{
    // Each status read flips bit 0, and 0x3BA shares that state with 0x3DA. The third read, from
    // the other port, therefore matches the first, and all three reads are counted.
    const uint8_t first = pc_in(0x3DA) & 1;
    const uint8_t second = pc_in(0x3DA) & 1;
    const uint8_t third = pc_in(0x3BA) & 1;
    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);
    EXPECT_EQ(pc.adapter.status_reads, 3u);
}

TEST_F(PcMachine, RetraceCopyEndsAsALoopOfRetraceWaitsWould)
{
    // The loop the copy stands for: per word, read until drawing, interrupts off, read until a
    // retrace, the word, interrupts on.
    struct Case {
        bool next_read_shows_retrace;
        int words;
    };
    // Each case runs the explicit loop, then pc_retrace_copy from the same start. Both must end
    // with the same read count and retrace bit, interrupts on, and the words copied.
    const Case cases[] = {{false, 1}, {true, 1}, {false, 2000}, {true, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.next_read_shows_retrace << " " << c.words);
        // Each read flips the bit, so starting from the opposite value makes the first read show
        // the one wanted.
        pc.adapter.retrace = !c.next_read_shows_retrace;
        pc.adapter.status_reads = 0;
        for (int word = 0; word < c.words; word++) {
            while (pc_in(0x3DA) & 1) {}
            pc_disable_interrupts();
            while (!(pc_in(0x3DA) & 1)) {}
            pc_enable_interrupts();
        }
        const PcAdapter looped = pc.adapter;

        uint8_t source[pc_screen_bytes];
        // i * 3 makes neighbouring bytes differ, so a shifted or missed byte shows up in the
        // memcmp.
        for (int i = 0; i < pc_screen_bytes; i++) source[i] = static_cast<uint8_t>(i * 3);
        pc.adapter.retrace = !c.next_read_shows_retrace;
        pc.adapter.status_reads = 0;
        // The copy is entered with interrupts off, as the loop leaves them before its last word,
        // and must end with them on.
        pc_disable_interrupts();
        pc_retrace_copy(0x3DA, pc.colour_memory, source, c.words);
        EXPECT_EQ(pc.adapter.status_reads, looped.status_reads);
        EXPECT_EQ(pc.adapter.retrace, looped.retrace);
        EXPECT_TRUE(pc.adapter.interrupts_enabled);
        // Two bytes per word: 1 word copies 2 bytes and 2000 words copy 4000.
        EXPECT_EQ(0, std::memcmp(pc.colour_memory, source, c.words * 2));
        // When the copy covers less than the screen, the first byte after it must still be the
        // blank it started as.
        if (c.words * 2 < pc_screen_bytes) {
            EXPECT_EQ(pc.colour_memory[c.words * 2], ' ');  // the rest untouched
        }
    }
}

TEST_F(PcMachine, ModeControlPortSwitchesTheVideoSignal)
{
    // 0x25 has bit 3 clear and switches the video off. 0x29 has it set and switches it on. The
    // port written, mono or colour, is remembered either way.
    pc_out(0x3B8, 0x25);
    EXPECT_FALSE(pc.adapter.video_enabled);
    EXPECT_EQ(pc.adapter.mode_control_port, 0x3B8);
    pc_out(0x3D8, 0x29);
    EXPECT_TRUE(pc.adapter.video_enabled);
    EXPECT_EQ(pc.adapter.mode_control, 0x29);
    EXPECT_EQ(pc.adapter.mode_control_port, 0x3D8);
}

TEST_F(PcMachine, SpeakerLogsEachToneWithItsDivisorAndLength)
{
    // Command 0xB6 sets channel 2 to take a low byte and then a high byte, so 0x34 then 0x12 make
    // divisor 0x1234.
    pc_out(0x43, 0xB6);
    pc_out(0x42, 0x34);
    pc_out(0x42, 0x12);
    EXPECT_EQ(pc.speaker.divisor, 0x1234);
    pc.now_us = 1000;
    // Setting bits 0 and 1 starts a tone at 1000 microseconds.
    pc_out(0x61, 0x03);
    pc.now_us = 1500;
    pc_out(0x61, 0x03);  // still on: no new tone
    pc.now_us = 6000;
    // Clearing both at 6000 microseconds ends the tone: its length is 6000 - 1000 = 5000.
    pc_out(0x61, 0x00);
    pc_out(0x61, 0x01);  // gate without speaker data: silent
    pc_out(0x61, 0x00);
    ASSERT_EQ(pc.speaker.tone_count, 1);
    EXPECT_EQ(pc.speaker.tones[0].divisor, 0x1234);
    EXPECT_EQ(pc.speaker.tones[0].start_us, 1000u);
    EXPECT_EQ(pc.speaker.tones[0].length_us, 5000u);
    // Reading port 0x61 returns the last value written.
    EXPECT_EQ(pc_in(0x61), 0x00);
}

TEST_F(PcMachine, TickCounterAndClockFollowTheVirtualTime)
{
    struct Case {
        uint64_t now_us;
        uint32_t tick;
        int hours, minutes, seconds, hundredths;
    };
    // One second, 1,000,000 / 54925.49, is 18.2 ticks, so the tick count is 18, and one hour gives
    // 65543. The clock is derived from now_us itself: 54925 microseconds truncates to 5
    // hundredths. A full day plus 2.5 s wraps back to 0:00:02.50 and tick 45.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {54925, 0, 0, 0, 0, 5},  // a tick is 65536 counts of 1193180 Hz: 54925.49 microseconds
        {54926, 1, 0, 0, 0, 5},
        {1000000, 18, 0, 0, 1, 0},
        {3600ULL * 1000000, 65543, 1, 0, 0, 0},
        {(13 * 3600ULL + 45 * 60 + 7) * 1000000 + 890000, 901364, 13, 45, 7, 89},
        {microseconds_per_day + 2500000, 45, 0, 0, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now_us);
        pc.now_us = c.now_us;
        EXPECT_EQ(bios_tick_count(), c.tick);
        int hours = -1, minutes = -1, seconds = -1, hundredths = -1;
        dos_get_time(hours, minutes, seconds, hundredths);
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(hundredths, c.hundredths);
    }
}

TEST_F(PcMachine, TheDateIsSourceDateEpochsWhereThatIsSet)
{
    // 2026-03-07 23:59:59 UTC; an epoch that is not a number leaves the system's date.
    setenv("SOURCE_DATE_EPOCH", "1772927999", 1);
    int year = 0, month = 0, day = 0;
    dos_get_date(year, month, day);
    // Packs the date as a YYYYMMDD number so one comparison covers all three parts.
    EXPECT_EQ(year * 10000 + month * 100 + day, 20260307);
    setenv("SOURCE_DATE_EPOCH", "soon", 1);
    dos_get_date(year, month, day);
    // "soon" is not a number, so the system date is used, and only its year is checked as
    // plausible.
    EXPECT_GE(year, 2024);
    // Unset, so later tests see the system date.
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST_F(PcMachine, WaitForTheNextTickEndsAtItsFirstMicrosecond)
{
    pc.now_us = 2200000;  // inside tick 40
    for (uint32_t tick : {41u, 42u}) {
        // After the wait the count has just reached the next tick, and one microsecond earlier
        // still shows the previous one. The second pass goes from the start of tick 41 to the
        // start of tick 42.
        pc_wait_next_tick();
        EXPECT_EQ(bios_tick_count(), tick);
        pc.now_us--;
        EXPECT_EQ(bios_tick_count(), tick - 1);
        pc.now_us++;
    }
}

TEST_F(PcMachine, ScrollUpMovesOnlyTheWindowAndBlanksInTheAttribute)
{
    fill_display_with_pattern();
    // Argument order is lines, attribute, then the zero-based top, left, bottom and right. With
    // two lines, row 3 gets row 5's content, rows 6 and 7 are blanked, and cells just outside the
    // window keep the pattern.
    bios_scroll_up(2, 0x4E, 2, 3, 6, 9);  // rows 3-7, columns 4-10
    EXPECT_EQ(cell_char(3, 4), pattern_char(5, 4));
    EXPECT_EQ(cell_attr(5, 10), pattern_attr(7, 10));
    EXPECT_EQ(cell_char(3, 3), pattern_char(3, 3));
    EXPECT_EQ(cell_char(3, 11), pattern_char(3, 11));
    for (int row = 6; row <= 7; row++)
        for (int column = 4; column <= 10; column++) {
            EXPECT_EQ(cell_char(row, column), ' ');
            EXPECT_EQ(cell_attr(row, column), 0x4E);
        }
    EXPECT_EQ(cell_char(8, 4), pattern_char(8, 4));

    // A line count of 0 clears the whole window, here the full screen, in attribute 0x17.
    bios_scroll_up(0, 0x17, 0, 0, 24, 79);
    for (int row = 1; row <= 25; row++) EXPECT_EQ(row_text(row), std::string(80, ' '));
    EXPECT_EQ(cell_attr(25, 80), 0x17);
}

TEST_F(PcMachine, CellServicesOffThePageTouchNoMemory)
{
    fill_display_with_pattern();
    const PcState before = pc;
    // In zero-based terms each position is off the 25 by 80 page: row 25, a negative row or
    // column, 255, or column 80. Reads report 0 and 0, and writes leave both memories as copied
    // before.
    const int positions[][2] = {{25, 0}, {-1, 5}, {3, -300}, {255, 255}, {24, 80}};
    for (const auto& at : positions) {
        bios_set_cursor(at[0], at[1]);
        uint8_t character = 1;
        uint8_t attribute = 1;
        bios_read_cell(character, attribute);
        EXPECT_EQ(character, 0);
        EXPECT_EQ(attribute, 0);
        bios_write_cell('#', 0x70, 3);
    }
    EXPECT_EQ(0, std::memcmp(before.colour_memory, pc.colour_memory, pc_screen_bytes));
    EXPECT_EQ(0, std::memcmp(before.mono_memory, pc.mono_memory, pc_screen_bytes));
}

TEST_F(PcMachine, TeletypeFromBeyondTheRowEndWrapsAtOnce)
{
    // Zero-based (3,90) lies past the end of one-based row 4. The teletype write wraps at once,
    // and the cursor ends at the start of row 5.
    bios_set_cursor(3, 90);
    bios_teletype('q');
    EXPECT_EQ(cursor_position(), std::make_pair(5, 1));
}

TEST_F(PcMachine, WriteCellRepeatsOnwardAndStopsAtTheScreenEnd)
{
    // Zero-based (0,78) is one-based (1,79). Three copies fill (1,79), (1,80) and (2,1), and (2,2)
    // stays untouched.
    bios_set_cursor(0, 78);
    bios_write_cell('w', 0x21, 3);
    EXPECT_EQ(row_text(1, 78, 80), " ww");
    EXPECT_EQ(cell_char(2, 1), 'w');
    EXPECT_EQ(cell_attr(2, 1), 0x21);
    EXPECT_EQ(cell_char(2, 2), ' ');
    bios_set_cursor(24, 78);
    // From one-based (25,79), ten copies stop after (25,80), and the cursor doesn't move.
    bios_write_cell('e', 0x21, 10);
    EXPECT_EQ(row_text(25, 78, 80), " ee");
    EXPECT_EQ(cursor_position(), std::make_pair(25, 79));
}

TEST_F(PcMachine, AdaptersSelectTheirMemoryModeAndEquipmentField)
{
    // Mono gives video mode 7, the mono segment and memory, and 3 in equipment bits 4 and 5.
    // Colour gives mode 3, the colour memory, and 2 in those bits.
    pc_select_adapter(false);
    EXPECT_EQ(bios_video_mode(), 7);
    EXPECT_EQ(pc_display_segment(), mono_segment);
    EXPECT_EQ(pc_display_memory(), pc.mono_memory);
    EXPECT_EQ((bios_equipment() >> 4) & 3, 3);
    pc_select_adapter(true);
    EXPECT_EQ(bios_video_mode(), 3);
    EXPECT_EQ(pc_display_memory(), pc.colour_memory);
    EXPECT_EQ((bios_equipment() >> 4) & 3, 2);
}
