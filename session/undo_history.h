// The undo history: where in the journal each step of the editing run ends, the editing state
// at many of those ends, and the keys of undone steps that redo can append again.
//
// A step is what the user takes for one action: a run of typed characters, one editing key
// that changes cells, one command with all its answers, one whole box or paint session. Keys
// that change no cell, colour or border make no step of their own; they belong to the step
// after them. The state at a step's end is kept for each of the latest steps and for fewer
// and fewer further back; a state between is rebuilt by re-playing the journal's keys from
// the nearest kept one. So the memory stays bounded however long the run.
#pragma once

#include <cstdint>
#include <cstdio>

#include "pc/dos_files.h"
#include "session/edit_state.h"

constexpr uint32_t undo_step_capacity = 1u << 19;  // step ends kept, 2 MB
constexpr int undo_state_capacity = 640;           // states kept, about 5 MB
constexpr int undo_dense_steps = 128;              // the steps around the latest each keep their state
constexpr uint32_t undo_redo_capacity = 4u << 20;  // bytes of undone keys kept for redo
constexpr int undo_read_capacity = 4096;           // files read, remembered for re-plays

// A file that a command read, with its contents as they were then.
struct FileRead {
    uint32_t offset = 0;  // the journal's length when the file was opened
    uint64_t name = 0;    // hashes of the name and of the contents (0: the file was absent)
    uint64_t contents = 0;
    char file_name[96] = {};  // cut short where longer
};

struct UndoHistory {
    bool active = false;  // steps are kept: record mode, or a watched playback
    // A watched playback notes the files it reads but finds no steps, so that it plays at the
    // machine's pace: once the run records, a re-play of the journal from its start finds them.
    bool steps_pending = false;
    bool finding_steps = false;  // that re-play runs: its keys are taken as the run's
    // The journal's length at the end of step n is ends[n % undo_step_capacity], for n from
    // oldest to made. Step 0 is the journal's start.
    uint32_t ends[undo_step_capacity] = {};
    uint32_t oldest = 0;
    uint32_t done = 0;    // steps made and not undone
    uint32_t made = 0;    // done, and the undone steps that redo can make again
    bool in_run = false;  // the last key was a typed character of step done: typing goes on in it
    // The state at step done's end is the one on the screen and is kept only when a key comes
    // that may end the step: a run of typed characters copies no state per key.
    bool end_unkept = false;
    // Kept states: the step of each in order, the slot of states that holds it.
    int kept = 0;
    uint32_t kept_step[undo_state_capacity] = {};
    uint16_t kept_slot[undo_state_capacity] = {};
    EditState states[undo_state_capacity];
    // Tests lower these to make undo re-play.
    int state_limit = undo_state_capacity;
    int dense_steps = undo_dense_steps;
    // The keys of steps done + 1 to made, in journal order, at the end of redo_bytes.
    uint32_t redo_length = 0;
    uint8_t redo_bytes[undo_redo_capacity] = {};
    // Files read, oldest first, in a ring.
    int read_first = 0;
    int read_count = 0;
    FileRead reads[undo_read_capacity];
    // Set by a re-play that read a file other than the run read: the state is not rebuilt.
    bool read_differs = false;
    char differing_file[81] = {};
};

extern UndoHistory undo_history;

void undo_history_reset();

// Steps are kept from here on; the state now is the journal's start, offset its length.
void history_begins(uint32_t offset);
// As history_begins(0) at a watched playback's start, steps pending.
void history_begins_played();
// Before the re-play that finds a watched playback's steps: the state at the journal's start.
const EditState& history_finds_steps();

// A key of the command loop is about to be acted on; typed says that it is a character typed
// into the picture. Before an undo, typed is false.
void history_key_begins(bool typed);

// A key of the command loop has been acted on, the journal now offset long; typed as above.
void history_key_done(bool typed, uint32_t offset);

uint32_t undo_steps();
uint32_t redo_steps();

// The kept state nearest at or before step; its step in from.
const EditState& nearest_state(uint32_t step, uint32_t& from);
// Keeps the state now as that of step.
void keep_state(uint32_t step);

// Room for count bytes at the front of the redo keys, the furthest undone steps given up for
// it where needed; nullptr when count bytes can never be kept.
uint8_t* redo_room(uint32_t count);
// Step done is undone, its count keys at the front of the redo keys (in the room made for
// them) when kept, else redo given up.
void history_undone(bool kept, uint32_t count);
// The keys of step done + 1, which redo appends to the journal.
const uint8_t* redo_keys();
// Step done + 1 is made again.
void history_redone();

// Opens a file that a command reads (an overlay, a window file) as dos_open_file does, noting
// its contents while steps are kept, and during a re-play checking that they are what the run
// read at the same point of the journal.
std::FILE* open_command_input(const char* name, OpenMode mode = open_read);

// In the file sandbox, before a re-play of the journal from offset from to offset to: the files
// that its commands found absent then are absent for it again (this run may have written them
// since).
void sandbox_files_as_then(uint32_t from, uint32_t to);
