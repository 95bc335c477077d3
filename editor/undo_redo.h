// Undo and redo in the command loop: Alt-Backspace and Alt-minus undo one step, Alt-= redoes
// one. Undo cuts the journal back to the start of the undone step, so that the journal always
// replays to the picture on the screen; redo appends the step's keys again. The keys themselves
// never reach the journal.
#pragma once

#include <cstdint>

// Steps are kept from the command loop's first key on, in record mode and after a watched
// playback (whose keys an Edit or Append makes part of the run).
void undo_redo_begins(int argc, char** argv);

// A watched playback finds no steps, so that it plays at the machine's pace. At the end of the
// command loop's first key once the run records (after an Edit, or the key an Append hands
// over), one quiet re-play of the journal from its start finds them, so that undo reaches back
// to the journal's first key; where that re-play does not come to the state on the screen (a
// file it reads has changed since), undo reaches back to here only, and the user is told so.
void find_played_steps();

// The scan codes of the undo and redo keys.
bool history_key(uint8_t scan);
// Runs the undo or redo key of scan; false when scan is neither.
bool run_history_key(uint8_t scan);

void undo_redo_reset();
