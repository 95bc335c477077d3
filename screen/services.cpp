// Cursor, keyboard, sound and timing services.
#include "screen/services.h"

#include "pc/pc.h"

// BIOS positions count from 0 and callers count rows and columns from 1, so each is raised by one
// here and lowered again in set_cursor.
void get_cursor(int& row, int& column)
{
    bios_get_cursor(row, column);
    row += 1;
    column += 1;
}

void set_cursor(int row, int column) { bios_set_cursor(row - 1, column - 1); }

uint8_t read_key() { return dos_read_key(); }

// Never blocks: returns 1 after taking the waiting key out of the BIOS buffer, or 0 with both
// outputs zeroed when no key waits.
int poll_key(uint8_t& character, uint8_t& scan)
{
    if (!bios_key_waiting()) {
        character = 0;
        scan = 0;
        return 0;
    }
    const PcKey key = bios_take_key();
    character = key.character;
    scan = key.scan;
    return 1;
}

namespace {

uint16_t tick_low_word() { return static_cast<uint16_t>(bios_tick_count()); }

}  // namespace

// A frequency of 0 or 0x7FFF is a silent wait, with port 0x61 read and written back unchanged. Any
// other frequency programs timer channel 2 with pit_clock_hz / frequency as divisor (mode byte
// 0xB6, then the low and high bytes) and sets bits 0 and 1 of port 0x61 for the tone; the
// remembered value ends it.
void sound_wait(uint16_t frequency, uint16_t ticks)
{
    uint8_t remembered = 0;
    if (frequency == 0 || frequency == 0x7FFF) {
        remembered = pc_in(0x61);
    } else {
        // A tone of no ticks returns before the speaker is touched.
        if (ticks == 0) return;
        if (frequency > 0x7FFF) frequency = 0x7FFF;
        const uint16_t divisor = static_cast<uint16_t>(pit_clock_hz / frequency);
        pc_out(0x43, 0xB6);
        pc_out(0x42, static_cast<uint8_t>(divisor & 0xFF));
        pc_out(0x42, static_cast<uint8_t>(divisor >> 8));
        remembered = pc_in(0x61);
        pc_out(0x61, static_cast<uint8_t>(remembered | 3));
    }
    // The counter is watched tick by tick; each step sleeps until the next tick instead of
    // spinning on it.
    uint16_t start = tick_low_word();
    // When start plus ticks passes 0xFFFF, the wait lasts until the sum no longer wraps, so the
    // unsigned comparison below holds; start 0xFFF0 with 0x20 ticks gives end 0x10.
    uint16_t end = static_cast<uint16_t>(start + ticks);
    while (end < start) {
        pc_wait_next_tick();
        start = tick_low_word();
        end = static_cast<uint16_t>(start + ticks);
    }
    while (tick_low_word() < end) pc_wait_next_tick();
    pc_out(0x61, remembered);
}

// Counts changes of the seconds value, so the first of them may come almost at once.
void wait_seconds(int count)
{
    if (count < 1) return;
    int hours = 0;
    int minutes = 0;
    int noted = 0;
    int hundredths = 0;
    get_time(hours, minutes, noted, hundredths);
    for (int i = 0; i < count; i++) {
        int now = noted;
        while (now == noted) {
            pc_wait_next_tick();
            get_time(hours, minutes, now, hundredths);
        }
        noted = now;
    }
}

void get_time(int& hours, int& minutes, int& seconds, int& hundredths)
{
    dos_get_time(hours, minutes, seconds, hundredths);
}

// Leaves the stream at the position it had on entry.
uint32_t file_length(std::FILE* stream)
{
    const long position = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    const long length = std::ftell(stream);
    std::fseek(stream, position, SEEK_SET);
    return static_cast<uint32_t>(length);
}
