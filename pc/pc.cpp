// The virtual PC's state and its BIOS, DOS and port services.
#include "pc/pc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pc/dos_file_calls.h"
#include "pc/dos_file_sandbox.h"
#include "pc/dos_files.h"

// The single machine state. It stays all zero until pc_reset gives it its power-on values, so
// every service expects pc_reset, or its own setup, to have run first.
PcState pc;
// A global with no initialiser, so every hook is null until pc_use_headless_binding or another
// binding fills it in.
PcBinding pc_binding;
void (*pc_ending_routine)() = nullptr;
void (*pc_status_routine)() = nullptr;

namespace {

void headless_present(bool) {}

// Brings no keys in. With block set and an empty buffer it returns false, and bios_take_key then
// goes on to no_more_keys.
bool headless_fetch_keys(bool) { return pc.keyboard.count > 0; }

// Flushes standard output first so that what the program wrote appears before the message, then
// exits with status 1.
[[noreturn]] void headless_no_more_keys()
{
    std::fflush(stdout);
    std::fputs("tessed: a key is needed, but there is no terminal to read it from\n", stderr);
    std::exit(1);
}

// The virtual clock moves only through headless_sleep, and only forward.
uint64_t headless_clock() { return pc.now_us; }

// A time at or before now leaves the clock as it is, so the clock never runs back.
void headless_sleep(uint64_t when)
{
    if (when > pc.now_us) pc.now_us = when;
}

// Keys are all in the buffer before the run: a wait for one is a wait for the time.
void headless_wait_key(uint64_t when)
{
    if (pc.keyboard.count == 0) headless_sleep(when);
}

void headless_console_byte(uint8_t byte) { std::fputc(byte, stdout); }

void headless_bell() {}

void headless_speaker(uint16_t) {}

bool headless_show_warning(const char*) { return false; }

bool headless_text_mode() { return false; }

void headless_repaint() {}

int headless_run_command(const char*, const char*) { return -1; }

[[noreturn]] void headless_end(int code)
{
    std::fflush(stdout);
    std::exit(code);
}

// The result stays below 2^64 because the time is first reduced to one day: 86,400,000,000 x
// 1,193,180 is about 1.03e17. Example: 1,000,000 us gives 1,193,180 / 65,536 = 18.2, so tick 18. A
// whole day holds about 1,573,040 ticks.
uint64_t tick_of(uint64_t us) { return (us % microseconds_per_day) * pit_clock_hz / (65536ULL * 1000000ULL); }

// The first microsecond at which the tick counter shows tick.
uint64_t start_of_tick(uint64_t tick)
{
    const uint64_t unit = 65536ULL * 1000000ULL;
    // This is a ceiling division, so the result is the inverse of tick_of. Tick 1 gives
    // ceil(65,536,000,000 / 1,193,180) = 54,926 us. tick_of(54,925) is still 0.
    return (tick * unit + pit_clock_hz - 1) / pit_clock_hz;
}

// Each cell takes two bytes, so (1, 0) gives 160 and (24, 79) gives 3998. A negative row or column
// gives a negative offset.
int cell_index(int row, int column) { return (row * pc_columns + column) * 2; }

// The byte offset of the cursor's cell in page 0, or -1 when the cursor stands off the page.
// The BIOS takes any row and column and addresses row x 80 + column; what falls outside the
// 4000 bytes of the page is no cell of the screen, so writes there are lost and reads give 0.
int cursor_cell()
{
    // A column past 79 runs into the next row: row 0, column 85 is offset 170, the cell at row 1,
    // column 5.
    const int at = cell_index(pc.cursor.row, pc.cursor.column);
    return at >= 0 && at < pc_screen_bytes ? at : -1;
}

void log_console(uint8_t byte)
{
    // When the log is full it keeps its newer half (2048 bytes) and drops the rest. After that the
    // log holds between 2049 and 4096 bytes.
    if (pc.console_log_length == pc_console_log_size) {
        const int keep = pc_console_log_size / 2;
        std::memmove(pc.console_log, pc.console_log + pc_console_log_size - keep, keep);
        pc.console_log_length = keep;
    }
    pc.console_log[pc.console_log_length++] = static_cast<char>(byte);
}

void teletype_line_feed()
{
    // Below the last row, the line feed does not move the cursor. The whole screen scrolls up one
    // line instead.
    if (pc.cursor.row < pc_rows - 1) {
        pc.cursor.row++;
        return;
    }
    const int at = cursor_cell();
    // The new bottom row takes the attribute of the cell under the cursor, or 0 when the cursor is
    // off the page.
    const uint8_t attribute = at < 0 ? 0 : pc_display_memory()[at + 1];
    bios_scroll_up(1, attribute, 0, 0, pc_rows - 1, pc_columns - 1);
}

}  // namespace

void pc_use_headless_binding()
{
    // No terminal is bound, so nothing that waits for a person may start. key_due does nothing.
    pc_binding.interactive = false;
    pc_binding.present = headless_present;
    pc_binding.fetch_keys = headless_fetch_keys;
    pc_binding.no_more_keys = headless_no_more_keys;
    pc_binding.clock_us = headless_clock;
    pc_binding.sleep_until_us = headless_sleep;
    pc_binding.wait_key_until_us = headless_wait_key;
    pc_binding.console_byte = headless_console_byte;
    pc_binding.bell = headless_bell;
    pc_binding.speaker = headless_speaker;
    pc_binding.show_warning = headless_show_warning;
    pc_binding.set_text_mode = headless_text_mode;
    pc_binding.repaint = headless_repaint;
    pc_binding.run_command = headless_run_command;
    pc_binding.end_program = headless_end;
    pc_binding.key_due = [] {};
}

void pc_mark_written_rows(uint32_t offset, uint32_t count)
{
    // Taking the row modulo 32 keeps the bit inside the mask word. An offset past the screen, such
    // as 4000, marks row 25, which pc_take_rows_written masks off.
    const uint32_t first = (offset / pc_row_bytes) % 32;
    // The row count covers every row the bytes touch. Offset 150 with count 20 gives (10 + 20 +
    // 159) / 160 = 1... more exactly 2 rows, rows 0 and 1. A count of 0 marks nothing.
    const uint64_t rows =
        count == 0 ? 0 : (uint64_t{offset % pc_row_bytes} + count + pc_row_bytes - 1) / pc_row_bytes;
    const uint64_t span = rows >= 32 ? 0xFFFFFFFFu : (uint64_t{1} << rows) - 1;
    // The shift is done in 64 bits, so the marks for rows past bit 31 are dropped rather than
    // wrapped.
    pc.adapter.rows_written |= static_cast<uint32_t>(span << first);
}

void pc_reset()
{
    // PcState{} brings back the all-zero member values. The next four lines restore each
    // sub-record's own default values.
    pc = PcState{};
    pc.cursor = PcCursor{};
    pc.adapter = PcAdapter{};
    pc.speaker = PcSpeaker{};
    pc.status = PcStatus{};
    // Both pages start blank: spaces with attribute 7.
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        pc.colour_memory[i] = ' ';
        pc.colour_memory[i + 1] = 7;
        pc.mono_memory[i] = ' ';
        pc.mono_memory[i + 1] = 7;
    }
    // This must follow the adapter reset. It sets mode 3, the equipment field and the cursor shape
    // on the freshly restored records.
    pc_select_adapter(true);
    pc_use_headless_binding();
    dos_file_calls_reset();
    dos_release_lock();
    dos_sandbox_off();
    pc_ending_routine = nullptr;
    pc_status_routine = nullptr;
}

void pc_select_adapter(bool colour)
{
    pc.adapter.rows_written = ~0u;  // the other page shows
    pc.adapter.video_mode = colour ? 3 : 7;
    // Bits 4-5 of the equipment list: 2 = 80x25 colour, 3 = 80x25 monochrome.
    pc.adapter.equipment = static_cast<uint16_t>((pc.adapter.equipment & ~0x30) | (colour ? 0x20 : 0x30));
    pc.cursor.start_line = colour ? 6 : 12;
    pc.cursor.end_line = colour ? 7 : 13;
}

void pc_set_video_mode(uint8_t mode)
{
    // Marking every row makes a film look at the whole screen again after a mode switch.
    pc.adapter.video_mode = mode;
    pc.adapter.rows_written = ~0u;
}

void pc_set_run_mode(PcRunMode mode, uint32_t keys)
{
    pc.status.mode = mode;
    pc.status.key = 0;
    // The count of keys played starts again at 0, and the journal's end is no longer reached.
    pc.status.keys = keys;
    pc.status.played_out = false;
}

void pc_playback_played_out() { pc.status.played_out = true; }

void pc_status_message(const char* text)
{
    // The text is cut to 63 characters. The time stamp lets the status line drop the message once
    // status_message_us has passed.
    std::snprintf(pc.status.message, sizeof pc.status.message, "%s", text);
    pc.status.message_us = pc_binding.clock_us();
}

void pc_count_played_key() { pc.status.key++; }

bool pc_interactive() { return pc_binding.interactive; }

uint64_t pc_clock_us() { return pc_binding.clock_us(); }

// Only mode 7 selects the monochrome page. Every other mode value shows the colour page.
uint16_t pc_display_segment() { return pc.adapter.video_mode == 7 ? mono_segment : colour_segment; }

uint8_t* pc_display_memory() { return pc_segment_memory(pc_display_segment()); }

uint8_t pc_in(uint16_t port)
{
    switch (port) {
    case 0x3DA:
    case 0x3BA:
        // Drawing and horizontal retrace alternate from one read to the next, so every wait
        // for an edge of the retrace ends after a read or two.
        pc.adapter.status_reads++;
        // The first read after a reset returns 1. Every later read returns the opposite of the one
        // before.
        pc.adapter.retrace = !pc.adapter.retrace;
        return pc.adapter.retrace ? 0x01 : 0x00;
    case 0x61:
        return pc.speaker.port61;
    default:
        // Every port not handled here reads as 0xFF.
        return 0xFF;
    }
}

void pc_out(uint16_t port, uint8_t value)
{
    switch (port) {
    case 0x3D8:
    case 0x3B8:
        pc.adapter.mode_control = value;
        pc.adapter.mode_control_port = port;
        pc.adapter.video_enabled = (value & 0x08) != 0;
        break;
    case 0x43:
        pc.speaker.mode = value;
        // A control word sets the byte order back to its start, so the next write to 0x42 is the
        // low byte. For example, 0x9C then 0x04 latches 0x049C.
        pc.speaker.low_byte_next = true;
        break;
    case 0x42:
        if (pc.speaker.low_byte_next)
            pc.speaker.divisor = static_cast<uint16_t>((pc.speaker.divisor & 0xFF00) | value);
        else
            pc.speaker.divisor = static_cast<uint16_t>((pc.speaker.divisor & 0x00FF) | (value << 8));
        pc.speaker.low_byte_next = !pc.speaker.low_byte_next;
        break;
    case 0x61: {
        // The speaker sounds only while both the gate bit and the data bit are set.
        const bool was_on = (pc.speaker.port61 & 3) == 3;
        const bool now_on = (value & 3) == 3;
        pc.speaker.port61 = value;
        // Only a change of state reaches the binding. A new divisor latched while the speaker is
        // on is logged only when it closes.
        if (!was_on && now_on) {
            pc.speaker.on_since_us = pc_binding.clock_us();
            pc_binding.speaker(pc.speaker.divisor);
        } else if (was_on && !now_on) {
            // The log is a ring of 64 tones. The 65th tone overwrites the first.
            PcTone& tone = pc.speaker.tones[pc.speaker.tone_count % pc_tone_log_size];
            tone.divisor = pc.speaker.divisor;
            tone.start_us = pc.speaker.on_since_us;
            tone.length_us = pc_binding.clock_us() - pc.speaker.on_since_us;
            pc.speaker.tone_count++;
            pc_binding.speaker(0);
        }
        break;
    }
    default:
        break;
    }
}

void pc_retrace_copy(uint16_t status_port, uint8_t* destination, const uint8_t* source, int words)
{
    // When words is 0 or less, or the port is not a status port, nothing is copied.
    if (words <= 0 || (status_port != 0x3DA && status_port != 0x3BA)) return;
    // The status reads are counted in one step. For example, 3 words with the retrace off add 3 +
    // 2 x 2 = 7 reads.
    pc_retrace_waits(status_port, static_cast<uint32_t>(words));
    // memmove allows source and destination to overlap.
    std::memmove(destination, source, static_cast<size_t>(words) * 2);
    // Interrupts come back on, as the access after the last wait would leave them.
    pc_enable_interrupts();
    const uint8_t* const pages[] = {pc.colour_memory, pc.mono_memory};
    // Only a copy into either display page marks rows. A copy out of display memory marks none.
    for (const uint8_t* page : pages)
        if (destination >= page && destination < page + pc_screen_bytes)
            pc_mark_written(static_cast<uint32_t>(destination - page), static_cast<uint32_t>(words) * 2);
}

void bios_set_cursor_shape(uint8_t start_line, uint8_t end_line)
{
    pc.cursor.start_line = start_line;
    pc.cursor.end_line = end_line;
}

void bios_set_cursor(int row, int column)
{
    pc.cursor.row = row;
    pc.cursor.column = column;
}

void bios_get_cursor(int& row, int& column)
{
    row = pc.cursor.row;
    column = pc.cursor.column;
}

void bios_scroll_up(int lines, uint8_t attribute, int top, int left, int bottom, int right)
{
    // The window is clipped to the screen. A window left empty after clipping scrolls nothing.
    if (top < 0) top = 0;
    if (left < 0) left = 0;
    if (bottom > pc_rows - 1) bottom = pc_rows - 1;
    if (right > pc_columns - 1) right = pc_columns - 1;
    if (top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // A count of 0, or one larger than the window, blanks the whole window.
    if (lines <= 0 || lines > height) lines = height;
    uint8_t* memory = pc_display_memory();
    const int width_bytes = (right - left + 1) * 2;
    pc_mark_rows(top, bottom);
    for (int row = top; row + lines <= bottom; row++)
        std::memmove(memory + cell_index(row, left), memory + cell_index(row + lines, left), width_bytes);
    for (int row = bottom - lines + 1; row <= bottom; row++)
        for (int column = left; column <= right; column++) {
            memory[cell_index(row, column)] = ' ';
            memory[cell_index(row, column) + 1] = attribute;
        }
}

void bios_read_cell(uint8_t& character, uint8_t& attribute)
{
    const int at = cursor_cell();
    character = at < 0 ? 0 : pc_display_memory()[at];
    attribute = at < 0 ? 0 : pc_display_memory()[at + 1];
}

void bios_write_cell(uint8_t character, uint8_t attribute, int count)
{
    uint8_t* memory = pc_display_memory();
    const int first = cursor_cell();
    // Nothing is written when the cursor is off the page or the count is not positive. The cursor
    // never moves.
    if (first < 0 || count <= 0) return;
    // All count x 2 bytes are marked, even those the loop below never reaches.
    pc_mark_written(static_cast<uint32_t>(first), static_cast<uint32_t>(count) * 2);
    // A run of cells may cross rows, but it stops at the end of the page. At row 24, column 78, a
    // count of 5 writes only two cells.
    for (int at = first; count > 0 && at < pc_screen_bytes; count--, at += 2) {
        memory[at] = character;
        memory[at + 1] = attribute;
    }
}

// Only the low 4 bits of the colour are kept.
void bios_set_border(uint8_t colour) { pc.adapter.border = colour & 0x0F; }

void bios_teletype(uint8_t character)
{
    switch (character) {
    case 7:
        // A bell is counted and rung without moving the cursor.
        pc.speaker.bells++;
        pc_binding.bell();
        return;
    case 8:
        // A backspace stops at column 0 and erases nothing.
        if (pc.cursor.column > 0) pc.cursor.column--;
        return;
    case 10:
        teletype_line_feed();
        return;
    case 13:
        pc.cursor.column = 0;
        return;
    default:
        break;
    }
    const int at = cursor_cell();
    if (at >= 0) {
        // Only the character byte is written. The cell keeps the attribute it already had.
        pc_display_memory()[at] = character;
        pc_mark_written_byte(static_cast<uint32_t>(at));
    }
    // A character written in column 79 wraps the cursor to the start of the next line, and may
    // scroll the screen. The cursor still advances when it stands off the page.
    if (++pc.cursor.column >= pc_columns) {
        pc.cursor.column = 0;
        teletype_line_feed();
    }
}

uint8_t bios_video_mode() { return pc.adapter.video_mode; }

uint16_t bios_equipment() { return pc.adapter.equipment; }

bool pc_push_key(uint8_t character, uint8_t scan)
{
    // The repaint key is consumed here and never reaches the buffer.
    if (character == 0 && scan == repaint_scan) {
        pc_binding.repaint();
        return true;
    }
    if (pc.pace.on && (character == '+' || character == '-')) {
        PcPace& pace = pc.pace;
        // Counted from the chosen pace, not halved and doubled in turn, so that - then + comes
        // back to where it was (50, 25, 12, 25, 50).
        if (pace.keys_per_second == 0) return true;
        // The doublings change only while the pace is not yet at its limit. Because of this the
        // shift below stays small.
        if (character == '+' && pace.keys_per_second < fastest_pace) pace.doublings++;
        if (character == '-' && pace.keys_per_second > slowest_pace) pace.doublings--;
        // Starting from chosen 50: + gives 100, - from there gives 50, two - give 12 (50 >> 2),
        // and a following + gives 25. Scaling from chosen, rather than from the current pace, is
        // what lets - then + return to the same value.
        uint64_t scaled = pace.doublings >= 0 ? uint64_t{pace.chosen} << pace.doublings
                                              : uint64_t{pace.chosen} >> -pace.doublings;
        if (scaled > fastest_pace) scaled = fastest_pace;
        if (scaled < slowest_pace) scaled = slowest_pace;
        pace.keys_per_second = static_cast<uint32_t>(scaled);
        return true;
    }
    PcKeyboard& keyboard = pc.keyboard;
    // When the ring is full the key is lost and the call returns false.
    if (keyboard.count == pc_key_capacity) return false;
    keyboard.keys[(keyboard.head + keyboard.count) % pc_key_capacity] = PcKey{character, scan};
    keyboard.count++;
    return true;
}

bool bios_key_waiting()
{
    if (pc.keyboard.count == 0) {
        // The display is shown throttled, since programs poll this call in a loop. The fetch does
        // not block.
        pc_binding.present(true);
        pc_binding.fetch_keys(false);
    }
    return pc.keyboard.count > 0;
}

PcKey bios_take_key()
{
    if (pc.keyboard.count == 0) {
        pc_binding.present(false);
        // If no key can arrive, no_more_keys runs. abort stops the program if that hook returns.
        if (!pc_binding.fetch_keys(true) || pc.keyboard.count == 0) {
            pc_binding.no_more_keys();
            std::abort();
        }
    }
    PcKeyboard& keyboard = pc.keyboard;
    const PcKey key = keyboard.keys[keyboard.head];
    keyboard.head = (keyboard.head + 1) % pc_key_capacity;
    keyboard.count--;
    return key;
}

uint8_t dos_read_key()
{
    PcKeyboard& keyboard = pc.keyboard;
    // A key with character 0 gives two calls. The first returns 0, and the second returns its scan
    // code without taking a new key from the buffer.
    if (keyboard.scan_pending) {
        keyboard.scan_pending = false;
        return keyboard.pending_scan;
    }
    const PcKey key = bios_take_key();
    if (key.character == 0) {
        keyboard.scan_pending = true;
        keyboard.pending_scan = key.scan;
    }
    return key.character;
}

void pc_pace_start(uint32_t keys_per_second)
{
    pc.pace.on = true;
    pc.pace.keys_per_second = keys_per_second;
    pc.pace.chosen = keys_per_second;
    pc.pace.doublings = 0;
    // The first key waits a full interval from this moment.
    pc.pace.last_key_us = pc_binding.clock_us();
}

void pc_pace_stop() { pc.pace.on = false; }

void pc_pace_key()
{
    pc_binding.key_due();
    // As fast as the machine goes: no key waits, and the pace stays 0 whatever is typed, so the
    // clock is not asked (the binding polls and redraws on its own clock meanwhile).
    if (!pc.pace.on || pc.pace.keys_per_second == 0) return;
    // The clock counts the time of day: a key due past midnight is measured across it.
    const int64_t day = static_cast<int64_t>(microseconds_per_day);
    // Each pass reads the pace again, because + or - typed during the wait reaches pc_push_key and
    // changes it. A key arriving in the buffer ends the wait at once.
    for (;;) {
        const uint32_t pace = pc.pace.keys_per_second;
        const uint64_t now = pc_binding.clock_us();
        if (pc.keyboard.count > 0) break;
        int64_t since = static_cast<int64_t>(now) - static_cast<int64_t>(pc.pace.last_key_us);
        // Example at pace 50 (interval 20,000 us): the last key came 10 ms before midnight and the
        // clock now reads 5,000. Then since = 15,000, and the wait runs until 10,000.
        if (since < 0) since += day;
        const int64_t interval = 1000000 / static_cast<int64_t>(pace);
        if (since >= interval) break;
        pc_binding.present(false);
        pc_binding.wait_key_until_us((pc.pace.last_key_us + interval) % microseconds_per_day);
    }
    // The next interval is measured from when this key is actually delivered, not from when it was
    // due.
    pc.pace.last_key_us = pc_binding.clock_us();
}

uint32_t bios_tick_count() { return static_cast<uint32_t>(tick_of(pc_binding.clock_us())); }

void pc_wait_next_tick()
{
    const uint64_t now = pc_binding.clock_us();
    // The target is built from the start of the current day, so it is an absolute time. Example:
    // 100,000 us is tick 1, and tick 2 starts at 109,851 us.
    const uint64_t day_start = now - now % microseconds_per_day;
    // Past the day's last tick, the target lies beyond midnight. The modulo in tick_of then reads
    // it as an early tick of the next day.
    const uint64_t next = day_start + start_of_tick(tick_of(now) + 1);
    pc_binding.present(false);
    pc_binding.sleep_until_us(next);
}

void dos_get_time(int& hours, int& minutes, int& seconds, int& hundredths)
{
    const uint64_t now = pc_binding.clock_us() % microseconds_per_day;
    // Example: 45,296,789,000 us gives 12:34:56.78.
    const uint64_t total_seconds = now / 1000000;
    hours = static_cast<int>(total_seconds / 3600);
    minutes = static_cast<int>(total_seconds / 60 % 60);
    seconds = static_cast<int>(total_seconds % 60);
    hundredths = static_cast<int>(now / 10000 % 100);
}

void dos_get_date(int& year, int& month, int& day)
{
    std::time_t now = std::time(nullptr);
    std::tm date{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    const long long fixed = epoch ? std::strtoll(epoch, &end, 10) : 0;
    // The epoch is used only if it is non-empty, made entirely of decimal digits, and not
    // negative. A value such as "abc" falls back to the local date.
    if (epoch && *epoch && *end == '\0' && fixed >= 0) {
        now = static_cast<std::time_t>(fixed);
        gmtime_r(&now, &date);
    } else {
        localtime_r(&now, &date);
    }
    year = date.tm_year + 1900;
    month = date.tm_mon + 1;
    day = date.tm_mday;
}

void dos_console_write(uint8_t byte)
{
    // The byte is logged before the screen and the binding see it. The binding gets the bare line
    // feed, without the carriage return added for the screen.
    log_console(byte);
    // DOS writes a new line on the console as carriage return and line feed.
    if (byte == '\n') bios_teletype('\r');
    bios_teletype(byte);
    pc_binding.console_byte(byte);
}

void dos_console_text(const char* text)
{
    while (*text) dos_console_write(static_cast<uint8_t>(*text++));
}

int dos_run_command(const char* command, const char* notice)
{
    // Clearing this first means a reason left from an earlier command cannot outlive it. The
    // binding can fill it in again.
    pc.command_failure[0] = '\0';
    return pc_binding.run_command(command, notice);
}

void pc_note_unknown_terminal(const char* type)
{
    pc.terminal_type_unknown = true;
    // A null type is stored as an empty string.
    std::snprintf(pc.terminal_type, sizeof pc.terminal_type, "%s", type ? type : "");
}

bool pc_set_text_mode() { return pc_binding.set_text_mode(); }

[[noreturn]] void dos_exit(int code)
{
    // The end state is recorded, and the lock released, before the binding ends the program,
    // because end_program never returns. abort stops the program if it does.
    pc.ended = true;
    pc.exit_code = code;
    dos_release_lock();
    pc_binding.end_program(code);
    std::abort();
}
