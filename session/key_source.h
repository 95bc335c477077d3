// The key source: every key the editor acts on comes from next_key. In record mode it reads the
// keyboard and appends each key byte to the journal (picture name + ".8j"); in playback it
// delivers the journal's bytes instead, with ESC to interrupt and a prompt at the journal's end.
//
// Journal format: one byte per value next_key returned in record mode, in order; an extended key
// is 0 then its scan code. No header, no separators.
//
// A key that the disk does not take is kept, in order, and written before any later key as
// soon as the disk takes it again (tried again at each key and at the end); meanwhile a warning
// says so.
#pragma once

#include <cstdint>
#include <cstdio>

#include "pc/pc.h"
#include "screen/screen_image.h"

constexpr int journal_name_size = 80;

// How many keys the journal can hold back while the disk takes none; when that many wait,
// the next key is taken only once the disk has taken some.
constexpr uint32_t journal_lag_capacity = 65536;

// The keys recorded but not yet written, oldest first, in a ring.
struct JournalLag {
    uint8_t bytes[journal_lag_capacity] = {};
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t zeros = 0;   // bytes 0 among them: each begins an extended key
    bool reopen = false;  // the journal could not be opened again for appending: try at each key
    bool shown = false;   // the warning of a journal behind the keys is up
};

constexpr int journal_warning_size = pc_columns + 1;

// Everything the key source keeps between keys. Other modules ask it through the routines
// below; start-up and the tests set it up directly.
struct KeySource {
    bool recording = true;        // record mode, else playback
    bool quiet_playback = false;  // playback without prompts, echo or sound; ends at the journal's end
    std::FILE* journal = nullptr;
    char journal_name[journal_name_size] = {};
    uint32_t journal_position = 0;  // bytes delivered so far in playback
    uint32_t journal_length = 0;    // length of the journal being played back
    uint8_t space_substitute = 32;
    bool append_pending = false;            // this call delivered the held-back last byte after Append
    bool exit_prompt_saved = false;         // the exit question is open and saved_screen holds the picture
    uint8_t in_alt_command = 0;             // an Alt command is running: ESC does not interrupt playback
    ScreenImage saved_screen;               // the picture under the playback prompts
    uint32_t playback_pace = default_pace;  // keys a second of a watched playback (--speed); 0: no pacing
    uint8_t held_back_byte = 0;             // the journal's last byte, held back until the user appends
    // The last byte delivered began an extended key: the next one is its scan code, and the
    // playback is inside a key, where ESC must wait.
    bool scan_code_next = false;
    JournalLag lag;
    char standing_warning[journal_warning_size] = {};
    // Bytes the journal holds in record mode: those played back before an Edit or Append, then
    // every key recorded.
    uint32_t journal_bytes = 0;
    bool journal_elsewhere = false;  // keys go to the null device: the journal file is not this run's
    // A quiet re-play of journal keys rebuilds an earlier state: nothing is drawn, the keyboard
    // is not looked at, and the mode that was in force before is kept in outer.
    bool replaying = false;
    struct {
        bool recording = true;
        bool quiet_playback = false;
        std::FILE* journal = nullptr;
        uint32_t journal_position = 0;
        uint32_t journal_length = 0;
        bool scan_code_next = false;
    } outer;
};

extern KeySource key_source;

// Record mode: keys come from the keyboard and go to the journal.
bool is_recording();
// A playback that draws, echoes and sounds nothing.
bool is_quiet_playback();
// The key just delivered was the journal's held-back last byte, handed over by Append: the
// prompt waiting for it ends at once and its command goes no further.
bool is_append_pending();
const char* journal_file_name();

// The exit command's question opens over the picture, which the key source keeps for its own
// end prompt; when the question closes, a pending Append has been dealt with.
void exit_question_opens();
void exit_question_closes();

// An Alt command begins or ends: while one runs, ESC does not interrupt a playback.
void alt_command_begins();
void alt_command_ends();

uint8_t next_key();

// The journal is open for reading at its first byte: playback begins, quiet or watched. A
// watched one is paced at playback_pace, and its keys are counted for the status line.
void begin_playback(bool quiet);

// One whole key from next_key, for single-key answers and the modes' key loops: a character,
// or character 0 and the scan code of an extended key.
struct KeyPress {
    uint8_t character = 0;
    uint8_t scan = 0;
};
KeyPress next_key_press();

// The command loop's key: as next_key_press, except that in record mode an extended key whose
// scan code unjournalled says is taken from the keyboard without reaching the journal.
KeyPress next_command_key(bool (*unjournalled)(uint8_t scan));

// The journal's length up to the key just delivered: what a journal cut here would keep.
uint32_t journal_offset();
// In record mode, with every recorded key on disk: the journal cut to its first length bytes,
// bytes appended to it, or count of its bytes from offset read. False when the journal cannot
// be changed or read (the reason is dos_error_text, or none when the journal is not this
// run's or keys still wait for the disk).
bool journal_cut_to(uint32_t length);
bool journal_append(const uint8_t* bytes, uint32_t count);
bool journal_read(uint32_t offset, uint8_t* bytes, uint32_t count);

// A quiet re-play of the journal from offset from begins: next_key delivers its bytes without
// any drawing, echo or sound and without looking at the keyboard, until replay_ends puts the
// mode back. False when the journal cannot be read.
bool replay_begins(uint32_t from);
void replay_ends();

// Keys recorded but not yet in the journal file.
uint32_t journal_keys_waiting();
// Writes the keys that wait, as far as the disk takes them.
void write_waiting_keys();
// Writes the keys that wait and closes the journal. Returns how many could not be written.
uint32_t finish_journal();

// A standing warning about the journal (empty: none): shown outside the picture where the
// terminal has room for it, else flashed in record mode. A journal that falls behind the keys
// has a warning of its own, which stands in for this one while it lasts.
void warn_about_journal(const char* text);

// Close the journal and set the key source as at program start.
void key_source_reset();
