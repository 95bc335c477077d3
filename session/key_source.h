// The key source: every key the editor acts on comes from next_key. In record mode it reads the
// keyboard and appends each key byte to the journal (picture name + ".8j"); in playback it
// delivers the journal's bytes instead, with ESC to interrupt and a prompt at the journal's end.
//
// Journal format: one byte per value next_key returned in record mode, in order; an extended key
// is 0 then its scan code. No header, no separators.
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

// The name of the file used while a journal is cut.
extern const char* const journal_cut_name;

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

// Close the journal and set every flag as at program start.
void key_source_reset();
