// Undo and redo: the state of a step's end put back from the undo history, or rebuilt by a
// quiet re-play of the journal from the nearest kept state, which touches no file.
#include "editor/undo_redo.h"

#include <cstdio>

#include "editor/command_loop.h"
#include "pc/dos_file_sandbox.h"
#include "pc/dos_files.h"
#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "session/prompt_input.h"
#include "session/sounds.h"
#include "session/undo_history.h"

namespace {

struct UndoRedo {
    int argc = 0;  // the command line, for the commands that a re-play runs
    char** argv = nullptr;
    // The state before an undo or before the steps of a watched playback are found, put back
    // when that cannot be finished.
    EditState before;
    EditState after;         // the state the re-play that finds those steps came to
    char problem[128] = {};  // why the last re-play could not rebuild the state
};

UndoRedo undo_redo;

uint32_t end_of(uint32_t step) { return undo_history.ends[step % undo_step_capacity]; }

void refuse(const char* text)
{
    beep();
    flash_message(text, 2);
}

// Plays the journal's keys from offset from to offset to over the state on the screen, with
// no file changed on disk. False, with the reason in problem, when the state it reaches is not
// the one the run had: a file read on the way is not as it was then.
bool replay(uint32_t from, uint32_t to)
{
    if (!replay_begins(from)) {
        std::snprintf(undo_redo.problem, sizeof undo_redo.problem, "the journal can't be read");
        return false;
    }
    undo_history.read_differs = false;
    dos_sandbox_on();
    sandbox_files_as_then(from, to);
    while (key_source.journal_position < to) command_pass(undo_redo.argc, undo_redo.argv);
    dos_sandbox_off();
    replay_ends();
    if (!undo_history.read_differs) return true;
    std::snprintf(undo_redo.problem, sizeof undo_redo.problem, "%s has changed since it was read",
                  undo_history.differing_file);
    return false;
}

// Puts the state of step's end on the screen, from a kept state or by a re-play from the
// nearest one before it. False, with the reason shown, when it cannot be rebuilt exactly.
bool rebuild(uint32_t step)
{
    uint32_t from = 0;
    const EditState& kept = nearest_state(step, from);
    restore_edit_state(kept);
    if (from == step) return true;
    if (!replay(end_of(from), end_of(step))) {
        char text[160] = {};
        std::snprintf(text, sizeof text, "Can't undo: %s", undo_redo.problem);
        refuse(text);
        return false;
    }
    keep_state(step);
    return true;
}

void refuse_journal()
{
    char text[128] = {};
    if (key_source.journal_elsewhere)
        std::snprintf(text, sizeof text, "Can't undo: this run's keys are not journalled");
    else
        std::snprintf(text, sizeof text, "Can't change the journal %s: %s", journal_file_name(),
                      journal_keys_waiting() > 0 ? "keys wait for the disk" : dos_error_text());
    refuse(text);
}

// The history can move a step: not at its end (a beep), and only with a journal that can be
// cut and appended to (the reason shown).
bool history_can_move(bool at_end)
{
    if (at_end) {
        beep();
        return false;
    }
    if (!journal_can_change()) {
        refuse_journal();
        return false;
    }
    return true;
}

void undo()
{
    UndoHistory& h = undo_history;
    if (!history_can_move(h.done == h.oldest)) return;
    const uint32_t target = h.done - 1;
    const uint32_t start = end_of(target);
    const uint32_t count = end_of(h.done) - start;
    capture_edit_state(undo_redo.before);
    if (!rebuild(target)) {
        restore_edit_state(undo_redo.before);
        return;
    }
    uint8_t* room = redo_room(count);
    const bool kept = room && journal_read(start, room, count);
    if (!journal_cut_to(start)) {
        restore_edit_state(undo_redo.before);
        refuse_journal();
        return;
    }
    history_undone(kept, count);
}

void redo()
{
    UndoHistory& h = undo_history;
    if (!history_can_move(h.made == h.done)) return;
    const uint32_t start = end_of(h.done);
    const uint32_t count = end_of(h.done + 1) - start;
    // Keys after the last step (cursor keys and the like) go: the redone step follows its own
    // start, as it did when it was made.
    if (!journal_cut_to(start) || !journal_append(redo_keys(), count)) {
        refuse_journal();
        rebuild(h.done);
        return;
    }
    if (!rebuild(h.done + 1)) {
        journal_cut_to(start);
        rebuild(h.done);
        return;
    }
    history_redone();
}

}  // namespace

void undo_redo_begins(int argc, char** argv)
{
    undo_redo.argc = argc;
    undo_redo.argv = argv;
    // A run recovered at start-up is replayed quietly, and its keys become this run's.
    if (is_recording() || key_source.recovery_ends)
        history_begins(journal_offset());
    else if (!is_quiet_playback())
        history_begins_played();
}

void find_played_steps()
{
    if (!undo_history.steps_pending || !is_recording()) return;
    const uint32_t to = journal_offset();
    // A run whose keys are not journalled cannot undo (undo says why); keys that wait for the
    // disk put the search off to a later key.
    if (key_source.journal_elsewhere) {
        history_begins(to);
        return;
    }
    if (!journal_can_change()) return;
    capture_edit_state(undo_redo.before);
    restore_edit_state(history_finds_steps());
    undo_history.finding_steps = true;
    const bool replayed = replay(0, to);
    undo_history.finding_steps = false;
    history_key_begins(false);
    capture_edit_state(undo_redo.after);
    if (replayed && same_edit_state(undo_redo.after, undo_redo.before)) return;
    restore_edit_state(undo_redo.before);
    history_begins(to);
    if (replayed) std::snprintf(undo_redo.problem, sizeof undo_redo.problem, "the journal replays otherwise");
    char text[160] = {};
    std::snprintf(text, sizeof text, "Undo starts here: %s", undo_redo.problem);
    flash_message(text, 2);
}

bool history_key(uint8_t scan)
{
    return scan == scan_backspace || scan == scan_alt_minus || scan == scan_alt_equals;
}

bool run_history_key(uint8_t scan)
{
    if (scan == scan_alt_equals)
        redo();
    else if (history_key(scan))
        undo();
    else
        return false;
    return true;
}

void undo_redo_reset() { undo_redo = UndoRedo{}; }
