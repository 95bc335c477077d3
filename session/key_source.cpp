// The key source and the journal.
#include "session/key_source.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "pc/dos_devices.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/picture_guard.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/status_line.h"

// Every byte of it starts zero, so that the record (some 70 KB, most of it the lag's ring and the
// saved picture) takes no room in the program file: key_source_reset gives it the values the
// record's definition holds before any key is taken.
KeySource key_source{.recording = false,
                     .space_substitute = 0,
                     .saved_screen = {},
                     .playback_pace = 0,
                     .lag = {},
                     .outer = {.recording = false}};

namespace {

// Playback has ended and recording begun (Edit or Append).
void end_playback()
{
    key_source.recording = true;
    key_source.quiet_playback = false;
    key_source.scan_code_next = false;
    pc_pace_stop();
    pc_set_run_mode(run_recording);
}

// The keys of the journal from where it stands to its end (an extended key is one key of two
// bytes); the journal is left where it stood.
uint32_t count_journal_keys()
{
    const long start = std::ftell(key_source.journal);
    uint32_t keys = 0;
    bool scan_code = false;  // the next byte is the scan code of a key begun before it
    unsigned char block[65536];
    // Every byte is a key but the scan codes: found by the 0 before each, a block at a time, so
    // that a watched playback of millions of keys starts at once.
    for (size_t got = 0; (got = std::fread(block, 1, sizeof block, key_source.journal)) > 0;) {
        size_t at = scan_code ? 1 : 0;
        keys += static_cast<uint32_t>(got - at);
        scan_code = false;
        while (at < got) {
            const void* zero = std::memchr(block + at, 0, got - at);
            if (!zero) break;
            const size_t starts = static_cast<size_t>(static_cast<const unsigned char*>(zero) - block);
            if (starts + 1 == got) {
                scan_code = true;
                break;
            }
            keys--;
            at = starts + 2;
        }
    }
    std::fseek(key_source.journal, start, SEEK_SET);
    return keys;
}

// The playback prompts put back the picture in saved_screen and the scene's cursor and colours.
void resume_editing(const Scene& back)
{
    restore_screen(key_source.saved_screen);
    scene_return(back);
}

void show_playback_prompt(const char* question)
{
    prompt_frame(3, pc_columns, notice_colours);
    prompt_line(2, question);
    normal_cursor();
}

// One of the letters in choices, read from the keyboard without recording it. Extended keys
// and other keys beep and are ignored.
uint8_t read_choice(const char* choices)
{
    for (;;) {
        const uint8_t key = read_key();
        if (key == 0) {
            read_key();
            beep();
            continue;
        }
        const uint8_t letter = static_cast<uint8_t>(std::toupper(key));
        for (const char* c = choices; *c; c++)
            if (letter == static_cast<uint8_t>(*c)) return letter;
        beep();
    }
}

[[noreturn]] void cut_failed()
{
    set_colours(dos_colours.foreground, dos_colours.background, colour_black);
    clear_screen();
    set_cursor(2, 2);
    put_string("\aCan't create new journal file");
    normal_cursor();
    dos_exit(0);
}

// A read-only run (another editor holds the picture) goes on recording nowhere.
void reopen_for_appending()
{
    if (picture_guard.read_only) {
        key_source.journal = std::fopen(dos_null_device, "wb");
        key_source.journal_elsewhere = true;
        picture_guard.keys_not_journalled = true;
        return;
    }
    key_source.journal = dos_open_own_file(key_source.journal_name, picture_mode());
    key_source.lag.reopen = key_source.journal == nullptr;
}

// Keeps what the journal says in view: while keys wait for the disk, how many, and why;
// otherwise the standing warning. The first time keys wait, a terminal without room for the
// warning outside the picture gets it flashed.
void show_journal_state()
{
    JournalLag& lag = key_source.lag;
    if (lag.count == 0) {
        if (lag.shown) pc_binding.show_warning(key_source.standing_warning);
        lag.shown = false;
        return;
    }
    // Room for the longest name and reason; the binding shows what fits.
    char text[journal_name_size + journal_warning_size + 64] = {};
    std::snprintf(text, sizeof text, "Journal %s: %u keys not written yet (%s)", key_source.journal_name,
                  static_cast<unsigned>(journal_keys_waiting()), dos_error_text());
    const bool outside = pc_binding.show_warning(text);
    if (!outside && !lag.shown) flash_message("Journal can't be written: your keys are kept until it can", 2);
    lag.shown = true;
}

// Cut the journal to the bytes delivered so far, in place, and open it for appending. When the
// cut cannot be made the program ends: appending to the uncut journal would put the new keys
// after bytes that were never delivered.
void cut_journal()
{
    std::fclose(key_source.journal);
    key_source.journal = nullptr;
    if (!picture_guard.read_only && !dos_cut_file(key_source.journal_name, key_source.journal_position))
        cut_failed();
    key_source.journal_bytes = key_source.journal_position;
    reopen_for_appending();
}

// ESC during playback: Edit starting here, Quit or Continue.
void playback_interrupted()
{
    save_screen(key_source.saved_screen);
    Scene back;
    scene_remember(back);
    show_playback_prompt("\aMain Display - (E)dit starting here, (Q)uit, (C)ontinue ===> ");
    const uint8_t answer = read_choice("EQC");
    put_char(answer);
    if (answer == 'Q') leave_to_dos(0);
    if (answer == 'E') {
        cut_journal();
        end_playback();
    }
    resume_editing(back);
}

// Only the journal's last byte is left: hold it back and offer Quit or Append.
void journal_ends()
{
    const int last = std::fgetc(key_source.journal);
    key_source.held_back_byte = static_cast<uint8_t>(last == EOF ? 0 : last);
    if (!key_source.exit_prompt_saved) save_screen(key_source.saved_screen);
    std::fclose(key_source.journal);
    key_source.journal = nullptr;
    Scene back;
    scene_remember(back);
    if (key_source.recovery_ends) {
        void (*const recovery_ends)() = key_source.recovery_ends;
        key_source.recovery_ends = nullptr;
        recovery_ends();
    } else {
        if (key_source.quiet_playback) leave_to_dos(0);
        pc_playback_played_out();
        show_playback_prompt("\a* END OF MAIN DISPLAY - Q)uit, A)ppend ===> ");
        if (read_choice("QA") == 'Q') leave_to_dos(0);
    }
    reopen_for_appending();
    key_source.journal_bytes = key_source.journal_length;
    key_source.append_pending = true;
    end_playback();
    resume_editing(back);
}

// While the journal holds back as many keys as it can, no key is taken: the disk is tried
// again every second.
void wait_for_room()
{
    for (;;) {
        write_waiting_keys();
        if (key_source.lag.count < journal_lag_capacity) return;
        show_journal_state();
        wait_seconds(1);
    }
}

// A key byte goes to the journal: at once, or into the lag while the disk takes none.
void journal_key(uint8_t key)
{
    JournalLag& lag = key_source.lag;
    key_source.journal_bytes++;
    if (!key_source.journal && !lag.reopen) return;
    lag.bytes[(lag.first + lag.count) % journal_lag_capacity] = key == 32 ? key_source.space_substitute : key;
    lag.count++;
    if (key == 0) lag.zeros++;
    // Each key reaches the file at once, so a killed editor loses none.
    write_waiting_keys();
    show_journal_state();
}

uint8_t record_key()
{
    if (key_source.journal || key_source.lag.reopen) wait_for_room();
    const uint8_t key = read_key();
    journal_key(key);
    return key;
}

// Every recorded key is in the journal file, which is this run's.
bool journal_settled()
{
    return key_source.recording && key_source.journal && !key_source.journal_elsewhere &&
           key_source.lag.count == 0;
}

}  // namespace

uint8_t next_key()
{
    // Every key is asked for here, in the command loop and in every command's own loop, so the
    // status line shows the box as F6, F7 and F8 change it. A playback's status is published
    // only when the terminal is drawn, which asks for it.
    key_source.append_pending = false;
    if (key_source.recording) {
        publish_status();
        return record_key();
    }

    // Between the two bytes of an extended key the keyboard is not looked at: an ESC typed
    // there waits for the key's end, so that a cut never splits a key.
    const bool key_starts = !key_source.scan_code_next;
    if (key_starts && !key_source.replaying) {
        pc_pace_key();
        uint8_t character = 0;
        uint8_t scan = 0;
        if (poll_key(character, scan) && character == 27 && !key_source.quiet_playback &&
            !key_source.in_alt_command) {
            playback_interrupted();
            if (key_source.recording) return record_key();
        }
    }
    if (key_source.journal_position + 1 == key_source.journal_length) {
        journal_ends();
        return key_source.held_back_byte;
    }
    // Only this thread reads the journal: the stream's lock would cost a playback at the
    // machine's pace more than the rest of taking a key.
    const int byte = getc_unlocked(key_source.journal);
    key_source.journal_position++;
    const uint8_t key = static_cast<uint8_t>(byte == EOF ? 0 : byte);
    key_source.scan_code_next = key_starts && key == 0;
    if (key_starts && !key_source.replaying) pc_count_played_key();
    return key != 0 && key == key_source.space_substitute ? 32 : key;
}

void begin_playback(bool quiet)
{
    key_source.recording = false;
    key_source.quiet_playback = quiet;
    key_source.scan_code_next = false;
    if (quiet) {
        pc_set_run_mode(run_quiet);
        return;
    }
    pc_set_run_mode(run_playing, count_journal_keys());
    pc_pace_start(key_source.playback_pace);
}

KeyPress next_key_press()
{
    KeyPress press;
    press.character = next_key();
    if (press.character == 0) press.scan = next_key();
    return press;
}

KeyPress next_command_key(bool (*unjournalled)(uint8_t scan))
{
    if (!key_source.recording) return next_key_press();
    publish_status();
    key_source.append_pending = false;
    if (key_source.journal || key_source.lag.reopen) wait_for_room();
    KeyPress press;
    press.character = read_key();
    if (press.character != 0) {
        journal_key(press.character);
        return press;
    }
    press.scan = read_key();
    if (unjournalled(press.scan)) return press;
    journal_key(0);
    journal_key(press.scan);
    return press;
}

bool journal_can_change() { return journal_settled(); }

uint32_t journal_offset()
{
    return key_source.recording ? key_source.journal_bytes : key_source.journal_position;
}

bool journal_cut_to(uint32_t length)
{
    if (!journal_settled() || !dos_cut_file(key_source.journal_name, length)) return false;
    // A journal not opened for appending writes on where it stood: at the cut from now on.
    std::fseek(key_source.journal, length, SEEK_SET);
    key_source.journal_bytes = length;
    return true;
}

bool journal_append(const uint8_t* bytes, uint32_t count)
{
    if (!journal_settled()) return false;
    const uint32_t written = dos_write_stream(key_source.journal, bytes, count);
    if (written == count) {
        key_source.journal_bytes += count;
        return true;
    }
    // What did reach the disk is taken back, so the journal ends at a whole key.
    journal_cut_to(key_source.journal_bytes);
    return false;
}

bool journal_read(uint32_t offset, uint8_t* bytes, uint32_t count)
{
    std::FILE* file = dos_open_file(key_source.journal_name, open_read);
    if (!file) return false;
    const bool read = std::fseek(file, offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
    std::fclose(file);
    return read;
}

bool replay_begins(uint32_t from)
{
    std::FILE* file = dos_open_file(key_source.journal_name, open_read);
    if (!file) return false;
    if (std::fseek(file, from, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    KeySourceMode& outer = key_source.outer;
    outer.recording = key_source.recording;
    outer.quiet_playback = key_source.quiet_playback;
    outer.journal = key_source.journal;
    outer.journal_position = key_source.journal_position;
    outer.journal_length = key_source.journal_length;
    outer.scan_code_next = key_source.scan_code_next;
    key_source.replaying = true;
    key_source.recording = false;
    key_source.quiet_playback = true;
    key_source.journal = file;
    key_source.journal_position = from;
    // The re-play stops at a step's end, always before the journal's own end.
    key_source.journal_length = UINT32_MAX;
    key_source.scan_code_next = false;
    return true;
}

void replay_ends()
{
    std::fclose(key_source.journal);
    const KeySourceMode& outer = key_source.outer;
    key_source.recording = outer.recording;
    key_source.quiet_playback = outer.quiet_playback;
    key_source.journal = outer.journal;
    key_source.journal_position = outer.journal_position;
    key_source.journal_length = outer.journal_length;
    key_source.scan_code_next = outer.scan_code_next;
    key_source.replaying = false;
}

uint32_t journal_keys_waiting()
{
    const JournalLag& lag = key_source.lag;
    // An extended key is two bytes, the first of them 0 (a scan code is never 0); a 0 whose
    // scan code has not come yet is a key of its own so far.
    if (lag.count == 0) return 0;
    const bool last_is_zero = lag.bytes[(lag.first + lag.count - 1) % journal_lag_capacity] == 0;
    return lag.count - lag.zeros + (last_is_zero ? 1 : 0);
}

void write_waiting_keys()
{
    JournalLag& lag = key_source.lag;
    if (!key_source.journal && lag.reopen) reopen_for_appending();
    if (!key_source.journal) return;
    while (lag.count > 0) {
        const uint32_t piece = std::min(lag.count, journal_lag_capacity - lag.first);
        const uint32_t written = dos_write_stream(key_source.journal, lag.bytes + lag.first, piece);
        for (uint32_t i = 0; i < written; i++)
            if (lag.bytes[lag.first + i] == 0) lag.zeros--;
        lag.first = (lag.first + written) % journal_lag_capacity;
        lag.count -= written;
        if (written < piece) return;
    }
}

uint32_t finish_journal()
{
    JournalLag& lag = key_source.lag;
    write_waiting_keys();
    const uint32_t lost = journal_keys_waiting();
    if (key_source.journal) std::fclose(key_source.journal);
    key_source.journal = nullptr;
    lag.first = 0;
    lag.count = 0;
    lag.zeros = 0;
    lag.reopen = false;
    return lost;
}

void warn_about_journal(const char* text)
{
    std::snprintf(key_source.standing_warning, sizeof key_source.standing_warning, "%s", text);
    if (key_source.lag.count > 0) return;
    if (!pc_binding.show_warning(key_source.standing_warning) && text[0] != '\0') flash_message(text, 2);
}

void key_source_reset()
{
    finish_journal();
    key_source = KeySource{};
}

bool is_recording() { return key_source.recording; }

bool is_quiet_playback() { return key_source.quiet_playback; }

bool is_append_pending() { return key_source.append_pending; }

const char* journal_file_name() { return key_source.journal_name; }

void exit_question_opens()
{
    if (key_source.quiet_playback) return;
    save_screen(key_source.saved_screen);
    key_source.exit_prompt_saved = true;
}

void exit_question_closes()
{
    key_source.append_pending = false;
    key_source.exit_prompt_saved = false;
}

void alt_command_begins() { key_source.in_alt_command = 1; }

void alt_command_ends() { key_source.in_alt_command = 0; }
