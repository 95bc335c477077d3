// The key source and the journal.
#include "session/key_source.h"

#include <cctype>

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/scene.h"
#include "session/sounds.h"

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

const char* const journal_cut_name = "$$QV$$$$.$$$";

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
    pc.status.mode = run_recording;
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

bool copy_bytes(std::FILE* from, std::FILE* to, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++) {
        const int byte = std::fgetc(from);
        if (byte == EOF || std::fputc(byte, to) == EOF) return false;
    }
    return true;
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

// The rename could not replace the journal (it lives on another file system): copy the kept
// bytes over it instead. True when every byte arrived.
bool copy_cut_back()
{
    std::FILE* from = std::fopen(journal_cut_name, "rb");
    std::FILE* to = from ? std::fopen(journal_name, "wb") : nullptr;
    const bool copied = to && copy_bytes(from, to, file_length(from));
    if (from) std::fclose(from);
    return to && std::fclose(to) == 0 && copied;
}

// Cut the journal to the bytes delivered so far and open it for appending. The kept bytes go
// to the cut file first, which then replaces the journal by a rename, so a failure part-way
// never leaves the journal shorter than what was delivered. When the cut cannot be made the
// program ends as when the cut file cannot be created: appending to the uncut journal would
// put the new keys after bytes that were never delivered.
void cut_journal()
{
    const uint32_t kept = journal_position;
    std::fclose(journal);
    journal = nullptr;
    std::FILE* cut = std::fopen(journal_cut_name, "wb");
    if (!cut) cut_failed();
    std::FILE* old = std::fopen(journal_name, "rb");
    const bool copied = old && copy_bytes(old, cut, kept);
    if (old) std::fclose(old);
    const bool closed = std::fclose(cut) == 0;
    if (!copied || !closed) {
        std::remove(journal_cut_name);
        cut_failed();
    }
    // When even the copy back fails, the cut file keeps the only whole copy of the kept bytes.
    if (std::rename(journal_cut_name, journal_name) != 0 && !copy_cut_back()) cut_failed();
    std::remove(journal_cut_name);
    journal = std::fopen(journal_name, "ab");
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
    journal = std::fopen(journal_name, "ab");
    append_pending = true;
    end_playback();
    resume_editing(back);
}

uint8_t record_key()
{
    const uint8_t key = read_key();
    if (journal) {
        std::fputc(key == 32 ? space_substitute : key, journal);
        // Each key reaches the file at once, so a killed editor loses none.
        std::fflush(journal);
    }
    return key;
}

}  // namespace

uint8_t next_key()
{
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
    const int byte = std::fgetc(journal);
    journal_position++;
    const uint8_t key = static_cast<uint8_t>(byte == EOF ? 0 : byte);
    scan_code_next = key_starts && key == 0;
    if (key_starts) pc.status.key++;
    return key != 0 && key == space_substitute ? 32 : key;
}

void begin_playback(bool quiet)
{
    recording = false;
    quiet_playback = quiet;
    scan_code_next = false;
    pc.status.key = 0;
    pc.status.keys = 0;
    if (quiet) {
        pc.status.mode = run_quiet;
        return;
    }
    pc.status.mode = run_playing;
    pc.status.keys = count_journal_keys();
    pc_pace_start(playback_pace);
}

KeyPress next_key_press()
{
    KeyPress press;
    press.character = next_key();
    if (press.character == 0) press.scan = next_key();
    return press;
}

void key_source_reset()
{
    if (journal) std::fclose(journal);
    journal = nullptr;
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
