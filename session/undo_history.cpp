// The undo history's steps, kept states and redo keys.
#include "session/undo_history.h"

#include <cstdio>
#include <cstring>

#include "pc/dos_file_sandbox.h"
#include "pc/dos_files.h"
#include "session/key_source.h"

// Every byte of it starts zero, so that the record (some 12 MB, most of it the kept states)
// takes no room in the program file: undo_history_reset gives it its start state.
UndoHistory undo_history{
    .kept_step = {}, .kept_slot = {}, .states = {}, .state_limit = 0, .dense_steps = 0, .reads = {}};

namespace {

UndoHistory& h = undo_history;

uint32_t end_of(uint32_t step) { return h.ends[step % undo_step_capacity]; }

// The position in the kept order of the first state whose step is at or after step.
int kept_index(uint32_t step)
{
    int low = 0;
    int high = h.kept;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (h.kept_step[middle] < step)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void forget_kept(int index)
{
    const uint16_t slot = h.kept_slot[index];
    const size_t after = static_cast<size_t>(h.kept - index - 1);
    std::memmove(&h.kept_step[index], &h.kept_step[index + 1], after * sizeof h.kept_step[0]);
    std::memmove(&h.kept_slot[index], &h.kept_slot[index + 1], after * sizeof h.kept_slot[0]);
    h.kept--;
    h.kept_slot[h.kept] = slot;  // the free slots follow the kept ones
}

// Makes room for one more state: away from the latest steps, the state whose loss leaves the
// shortest stretch of journal to re-play goes. The journal's oldest kept state stays.
void make_room()
{
    const uint32_t near = h.done > static_cast<uint32_t>(h.dense_steps) ? h.done - h.dense_steps : 0;
    const uint32_t far = h.done + static_cast<uint32_t>(h.dense_steps);
    int chosen = -1;
    uint32_t shortest = UINT32_MAX;
    for (int i = 1; i + 1 < h.kept; i++) {
        if (h.kept_step[i] >= near && h.kept_step[i] <= far) continue;
        const uint32_t stretch = end_of(h.kept_step[i + 1]) - end_of(h.kept_step[i - 1]);
        if (stretch < shortest) {
            shortest = stretch;
            chosen = i;
        }
    }
    forget_kept(chosen >= 0 ? chosen : 1);
}

// The steps after done are given up, with their states and keys.
void drop_redo()
{
    while (h.kept > 0 && h.kept_step[h.kept - 1] > h.done) forget_kept(h.kept - 1);
    h.made = h.done;
    h.redo_length = 0;
}

// One more step, ending where the journal now ends.
void new_step(uint32_t offset)
{
    drop_redo();
    if (h.done + 1 - h.oldest >= undo_step_capacity) {
        // The oldest steps go, back to the next kept state, from which re-plays then start.
        forget_kept(0);
        h.oldest = h.kept > 0 ? h.kept_step[0] : h.done;
    }
    h.done++;
    h.made = h.done;
    h.ends[h.done % undo_step_capacity] = offset;
    h.end_unkept = true;
}

constexpr uint64_t fnv_start = 1469598103934665603ULL;

// FNV-1a, carried on from hash.
uint64_t hash_bytes(uint64_t hash, const uint8_t* bytes, size_t length)
{
    for (size_t i = 0; i < length; i++) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}

// No steps, no kept states, no redo keys, no files read.
void forget_history()
{
    h.oldest = 0;
    h.done = 0;
    h.made = 0;
    h.in_run = false;
    h.end_unkept = false;
    h.kept = 0;
    for (int i = 0; i < undo_state_capacity; i++) h.kept_slot[i] = static_cast<uint16_t>(i);
    h.redo_length = 0;
    h.read_first = 0;
    h.read_count = 0;
    h.read_differs = false;
    h.differing_file[0] = '\0';
}

}  // namespace

void undo_history_reset()
{
    forget_history();
    h.active = false;
    h.state_limit = undo_state_capacity;
    h.dense_steps = undo_dense_steps;
}

void history_begins(uint32_t offset)
{
    forget_history();
    h.active = true;
    h.steps_pending = false;
    h.ends[0] = offset;
    keep_state(0);
}

void history_begins_played()
{
    history_begins(0);
    h.steps_pending = true;
}

const EditState& history_finds_steps()
{
    // Until now the journal's start has been the only step, and its state the only one kept.
    h.steps_pending = false;
    return h.states[h.kept_slot[0]];
}

namespace {

// Keys of the command loop count as the run's own: not those of a re-play that rebuilds a
// state, nor those of a watched playback until its steps are found.
bool taking_keys() { return h.active && !h.steps_pending && (!key_source.replaying || h.finding_steps); }

}  // namespace

void history_key_begins(bool typed)
{
    if (!taking_keys() || !h.end_unkept || (typed && h.in_run)) return;
    keep_state(h.done);
    h.end_unkept = false;
}

void history_key_done(bool typed, uint32_t offset)
{
    if (!taking_keys()) return;
    if (typed && h.in_run) {
        h.ends[h.done % undo_step_capacity] = offset;
        return;
    }
    uint32_t step = 0;
    const EditState& last = nearest_state(h.done, step);
    if (picture_unchanged(last)) {
        h.in_run = false;
        return;
    }
    new_step(offset);
    h.in_run = typed;
}

uint32_t undo_steps() { return h.active && !h.steps_pending ? h.done - h.oldest : 0; }

uint32_t redo_steps() { return h.active ? h.made - h.done : 0; }

const EditState& nearest_state(uint32_t step, uint32_t& from)
{
    int index = kept_index(step + 1) - 1;
    if (index < 0) index = 0;
    from = h.kept_step[index];
    return h.states[h.kept_slot[index]];
}

void keep_state(uint32_t step)
{
    int index = kept_index(step);
    if (index == h.kept || h.kept_step[index] != step) {
        if (h.kept >= h.state_limit) {
            make_room();
            index = kept_index(step);
        }
        const uint16_t slot = h.kept_slot[h.kept];
        const size_t after = static_cast<size_t>(h.kept - index);
        std::memmove(&h.kept_step[index + 1], &h.kept_step[index], after * sizeof h.kept_step[0]);
        std::memmove(&h.kept_slot[index + 1], &h.kept_slot[index], after * sizeof h.kept_slot[0]);
        h.kept_step[index] = step;
        h.kept_slot[index] = slot;
        h.kept++;
    }
    capture_edit_state(h.states[h.kept_slot[index]]);
}

uint8_t* redo_room(uint32_t count)
{
    if (count > undo_redo_capacity) return nullptr;
    // The furthest undone steps give way first.
    while (h.made > h.done && h.redo_length + count > undo_redo_capacity) {
        const uint32_t length = end_of(h.made) - end_of(h.made - 1);
        uint8_t* front = h.redo_bytes + undo_redo_capacity - h.redo_length;
        std::memmove(front + length, front, h.redo_length - length);
        h.redo_length -= length;
        if (h.kept > 0 && h.kept_step[h.kept - 1] == h.made) forget_kept(h.kept - 1);
        h.made--;
    }
    return h.redo_bytes + undo_redo_capacity - h.redo_length - count;
}

void history_undone(bool kept, uint32_t count)
{
    h.done--;
    h.in_run = false;
    if (kept)
        h.redo_length += count;
    else
        drop_redo();
}

const uint8_t* redo_keys() { return h.redo_bytes + undo_redo_capacity - h.redo_length; }

void history_redone()
{
    h.redo_length -= end_of(h.done + 1) - end_of(h.done);
    h.done++;
    h.in_run = false;
}

std::FILE* open_command_input(const char* name, OpenMode mode)
{
    std::FILE* file = dos_open_file(name, mode);
    if (!h.active && !key_source.replaying) return file;
    FileRead read;
    read.offset = journal_offset();
    read.name = hash_bytes(fnv_start, reinterpret_cast<const uint8_t*>(name), std::strlen(name));
    // A file that could not be opened counts too: one that appeared since changes what follows.
    std::snprintf(read.file_name, sizeof read.file_name, "%s", name);
    read.contents = 0;
    if (file) {
        read.contents = fnv_start;
        uint8_t block[4096];
        for (size_t got = 0; (got = std::fread(block, 1, sizeof block, file)) > 0;)
            read.contents = hash_bytes(read.contents, block, got);
        std::rewind(file);
    }
    if (!key_source.replaying) {
        if (h.read_count == undo_read_capacity) {
            h.read_first = (h.read_first + 1) % undo_read_capacity;
            h.read_count--;
        }
        h.reads[(h.read_first + h.read_count) % undo_read_capacity] = read;
        h.read_count++;
        return file;
    }
    for (int i = 0; i < h.read_count; i++) {
        const FileRead& then = h.reads[(h.read_first + i) % undo_read_capacity];
        if (then.offset == read.offset && then.name == read.name && then.contents == read.contents)
            return file;
    }
    // Not read so then (or no longer remembered): the state cannot be rebuilt as it was.
    h.read_differs = true;
    std::snprintf(h.differing_file, sizeof h.differing_file, "%s", name);
    return file;
}

void sandbox_files_as_then(uint32_t from, uint32_t to)
{
    for (int i = 0; i < h.read_count; i++) {
        const FileRead& read = h.reads[(h.read_first + i) % undo_read_capacity];
        if (read.offset < from || read.offset >= to || read.contents != 0) continue;
        // Only where the re-play's first look at the file found none.
        bool first = true;
        for (int j = 0; j < i && first; j++) {
            const FileRead& earlier = h.reads[(h.read_first + j) % undo_read_capacity];
            first = !(earlier.offset >= from && earlier.name == read.name);
        }
        if (first) dos_sandbox_hide_file(read.file_name);
    }
}
