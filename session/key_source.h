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

#include "screen/screen_image.h"

constexpr int journal_name_size = 80;

extern bool recording;       // record mode, else playback
extern bool quiet_playback;  // playback without prompts, echo or sound; ends at the journal's end
extern std::FILE* journal;
extern char journal_name[journal_name_size];
extern uint32_t journal_position;  // bytes delivered so far in playback
extern uint32_t journal_length;    // length of the journal being played back
extern uint8_t space_substitute;
extern bool journal_resumed;    // this call of next_key ended a playback and began recording
extern bool append_pending;     // this call delivered the held-back last byte after Append
extern bool exit_prompt_saved;  // the exit question is open and saved_screen holds the picture
extern uint8_t in_alt_command;  // an Alt command is running: ESC does not interrupt playback
extern ScreenImage saved_screen;
// Keys a second of a watched playback (--speed); 0: as fast as the machine goes.
extern uint32_t playback_pace;

// How many keys the journal can hold back while the disk takes none; when that many wait,
// the next key is taken only once the disk has taken some.
constexpr uint32_t journal_lag_capacity = 65536;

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

// Close the journal and set every flag as at program start.
void key_source_reset();
