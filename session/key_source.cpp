// The key source and the journal.
#include "session/key_source.h"

#include <algorithm>
#include <cctype>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "screen/screen.h"
#include "session/prompt_input.h"
#include "session/scene.h"
#include "session/sounds.h"
#include "session/status_line.h"

bool recording = true;
bool quiet_playback = false;
std::FILE* journal = nullptr;
char journal_name[journal_name_size] = {};
uint32_t journal_position = 0;
uint32_t journal_length = 0;
uint8_t space_substitute = 32;
bool journal_resumed = false;
bool append_pending = false;
bool exit_prompt_saved = false;
uint8_t in_alt_command = 0;
ScreenImage saved_screen;
uint32_t playback_pace = default_pace;

namespace {

// The journal's last byte, held back at the end of a playback until the user appends.
uint8_t held_back_byte = 0;
// The last byte delivered began an extended key: the next one is its scan code, and the
// playback is inside a key, where ESC must wait.
bool scan_code_next = false;

// Playback has ended and recording begun (Edit or Append).
void end_playback()
{
    recording = true;
    quiet_playback = false;
    journal_resumed = true;
    scan_code_next = false;
    pc_pace_stop();
    pc_set_run_mode(run_recording);
}

// The keys of the journal from where it stands to its end (an extended key is one key of two
// bytes); the journal is left where it stood.
uint32_t count_journal_keys()
{
    const long start = std::ftell(journal);
    uint32_t keys = 0;
    bool scan_code = false;
    unsigned char block[4096];
    for (size_t got = 0; (got = std::fread(block, 1, sizeof block, journal)) > 0;)
        for (size_t i = 0; i < got; i++) {
            if (!scan_code) keys++;
            scan_code = !scan_code && block[i] == 0;
        }
    std::fseek(journal, start, SEEK_SET);
    return keys;
}

// The playback prompts put back the picture in saved_screen and the scene's cursor and colours.
void resume_editing(const Scene& back)
{
    restore_screen(saved_screen);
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

// The keys recorded but not yet written, oldest first, in a ring.
struct JournalLag {
    uint8_t bytes[journal_lag_capacity];
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t zeros = 0;   // bytes 0 among them: each begins an extended key
    bool reopen = false;  // the journal could not be opened again for appending: try at each key
    bool shown = false;   // the warning of a journal behind the keys is up
};

JournalLag lag;

constexpr int warning_size = pc_columns + 1;
char standing_warning[warning_size] = {};

void reopen_for_appending()
{
    journal = dos_open_file(journal_name, open_append);
    lag.reopen = journal == nullptr;
}

// Keeps what the journal says in view: while keys wait for the disk, how many, and why;
// otherwise the standing warning. The first time keys wait, a terminal without room for the
// warning outside the picture gets it flashed.
void show_journal_state()
{
    if (lag.count == 0) {
        if (lag.shown) pc_binding.show_warning(standing_warning);
        lag.shown = false;
        return;
    }
    // Room for the longest name and reason; the binding shows what fits.
    char text[journal_name_size + warning_size + 64] = {};
    std::snprintf(text, sizeof text, "Journal %s: %u keys not written yet (%s)", journal_name,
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
    std::fclose(journal);
    journal = nullptr;
    if (!dos_cut_file(journal_name, journal_position)) cut_failed();
    reopen_for_appending();
}

// ESC during playback: Edit starting here, Quit or Continue.
void playback_interrupted()
{
    save_screen(saved_screen);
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
    const int last = std::fgetc(journal);
    held_back_byte = static_cast<uint8_t>(last == EOF ? 0 : last);
    if (!exit_prompt_saved) save_screen(saved_screen);
    std::fclose(journal);
    journal = nullptr;
    Scene back;
    scene_remember(back);
    if (quiet_playback) leave_to_dos(0);
    show_playback_prompt("\a* END OF MAIN DISPLAY - Q)uit, A)ppend ===> ");
    if (read_choice("QA") == 'Q') leave_to_dos(0);
    reopen_for_appending();
    append_pending = true;
    end_playback();
    resume_editing(back);
}

// While the journal holds back as many keys as it can, no key is taken: the disk is tried
// again every second.
void wait_for_room()
{
    for (;;) {
        write_waiting_keys();
        if (lag.count < journal_lag_capacity) return;
        show_journal_state();
        wait_seconds(1);
    }
}

uint8_t record_key()
{
    if (!journal && !lag.reopen) return read_key();
    wait_for_room();
    const uint8_t key = read_key();
    lag.bytes[(lag.first + lag.count) % journal_lag_capacity] = key == 32 ? space_substitute : key;
    lag.count++;
    if (key == 0) lag.zeros++;
    // Each key reaches the file at once, so a killed editor loses none.
    write_waiting_keys();
    show_journal_state();
    return key;
}

}  // namespace

uint8_t next_key()
{
    // Every key is asked for here, in the command loop and in every command's own loop, so the
    // status line shows the box as F6, F7 and F8 change it. A quiet playback shows none.
    if (!quiet_playback) publish_status();
    journal_resumed = false;
    append_pending = false;
    if (recording) return record_key();

    // Between the two bytes of an extended key the keyboard is not looked at: an ESC typed
    // there waits for the key's end, so that a cut never splits a key.
    const bool key_starts = !scan_code_next;
    if (key_starts) {
        pc_pace_key();
        uint8_t character = 0;
        uint8_t scan = 0;
        if (poll_key(character, scan) && character == 27 && !quiet_playback && !in_alt_command) {
            playback_interrupted();
            if (recording) return record_key();
        }
    }
    if (journal_position + 1 == journal_length) {
        journal_ends();
        return held_back_byte;
    }
    // Only this thread reads the journal: the stream's lock would cost a playback at the
    // machine's pace more than the rest of taking a key.
    const int byte = getc_unlocked(journal);
    journal_position++;
    const uint8_t key = static_cast<uint8_t>(byte == EOF ? 0 : byte);
    scan_code_next = key_starts && key == 0;
    if (key_starts) pc_count_played_key();
    return key != 0 && key == space_substitute ? 32 : key;
}

void begin_playback(bool quiet)
{
    recording = false;
    quiet_playback = quiet;
    scan_code_next = false;
    if (quiet) {
        pc_set_run_mode(run_quiet);
        return;
    }
    pc_set_run_mode(run_playing, count_journal_keys());
    pc_pace_start(playback_pace);
}

KeyPress next_key_press()
{
    KeyPress press;
    press.character = next_key();
    if (press.character == 0) press.scan = next_key();
    return press;
}

uint32_t journal_keys_waiting()
{
    // An extended key is two bytes, the first of them 0 (a scan code is never 0); a 0 whose
    // scan code has not come yet is a key of its own so far.
    if (lag.count == 0) return 0;
    const bool last_is_zero = lag.bytes[(lag.first + lag.count - 1) % journal_lag_capacity] == 0;
    return lag.count - lag.zeros + (last_is_zero ? 1 : 0);
}

void write_waiting_keys()
{
    if (!journal && lag.reopen) reopen_for_appending();
    if (!journal) return;
    while (lag.count > 0) {
        const uint32_t piece = std::min(lag.count, journal_lag_capacity - lag.first);
        const uint32_t written = dos_write_stream(journal, lag.bytes + lag.first, piece);
        for (uint32_t i = 0; i < written; i++)
            if (lag.bytes[lag.first + i] == 0) lag.zeros--;
        lag.first = (lag.first + written) % journal_lag_capacity;
        lag.count -= written;
        if (written < piece) return;
    }
}

uint32_t finish_journal()
{
    write_waiting_keys();
    const uint32_t lost = journal_keys_waiting();
    if (journal) std::fclose(journal);
    journal = nullptr;
    lag.first = 0;
    lag.count = 0;
    lag.zeros = 0;
    lag.reopen = false;
    return lost;
}

void warn_about_journal(const char* text)
{
    std::snprintf(standing_warning, sizeof standing_warning, "%s", text);
    if (lag.count > 0) return;
    if (!pc_binding.show_warning(standing_warning) && text[0] != '\0') flash_message(text, 2);
}

void key_source_reset()
{
    finish_journal();
    lag.shown = false;
    standing_warning[0] = '\0';
    recording = true;
    quiet_playback = false;
    journal_name[0] = '\0';
    journal_position = 0;
    journal_length = 0;
    space_substitute = 32;
    journal_resumed = false;
    append_pending = false;
    exit_prompt_saved = false;
    in_alt_command = 0;
    saved_screen = ScreenImage{};
    held_back_byte = 0;
    scan_code_next = false;
    playback_pace = default_pace;
}
