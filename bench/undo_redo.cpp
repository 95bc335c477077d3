// Undo and redo at the end of a long editing run: a million keys of a realistic mix (words,
// Enter, cursor keys, Del, colours, line commands, centring) typed into a recording editor,
// then steps undone and redone one key at a time, each timed from the key's arrival to the
// editor's next wait for a key. The extra memory is the growth of the resident set over the
// whole run.
//
// The first undo cuts a journal whose last page the disk may still be writing after a million
// keys in a second or two; a person types slowly enough that it has long been written. The run
// is timed both ways: straight after the typing, and once the disk has settled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/startup.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "session/undo_history.h"

namespace {

constexpr int journal_keys = 1'000'000;
constexpr int near_steps = 100;  // the last steps, undone and redone
constexpr int deep_steps = 400;  // further back than the states kept for every step

using Clock = std::chrono::steady_clock;

struct RunEnded {};

// The keys of the run: the editing mix, then the undo and redo keys, each one timed.
struct BenchRun {
    std::vector<PcKey> keys;
    size_t next = 0;
    size_t measured_from = 0;  // the keys from here on are timed
    bool settle = false;       // the disk has written everything before the first timed key
    uint32_t steps = 0;        // the steps of the run when the timing began
    Clock::time_point pushed;
    std::vector<double> milliseconds;  // one per timed key, in order
};

BenchRun bench_run;

void add_text(std::vector<PcKey>& keys, const char* text)
{
    for (const char* c = text; *c; c++) keys.push_back(PcKey{static_cast<uint8_t>(*c), 0});
}

void add_extended(std::vector<PcKey>& keys, uint8_t scan) { keys.push_back(PcKey{0, scan}); }

// One round of editing, some 120 keys.
void add_editing_round(std::vector<PcKey>& keys, unsigned round)
{
    const char* const words[] = {"menu ", "Options ", "exit ", "SAVE  ", "frame: "};
    for (int i = 0; i < 5; i++) add_text(keys, words[(round + i) % 5]);
    add_text(keys, "\r");
    const uint8_t moves[] = {scan_up, scan_right, scan_right, scan_down, scan_left, scan_home, scan_end};
    for (uint8_t move : moves) add_extended(keys, move);
    add_text(keys, "word");
    add_extended(keys, scan_delete);
    add_extended(keys, scan_delete);
    add_extended(keys, scan_c);  // Alt-C: an attribute
    add_text(keys, round % 2 ? "A30\r" : "A7\r");
    add_text(keys, "coloured ");
    if (round % 4 == 0) add_extended(keys, scan_i);  // Alt-I, Alt-D: a line in, a line out
    if (round % 4 == 2) add_extended(keys, scan_d);
    if (round % 8 == 5) add_extended(keys, scan_k);  // Alt-K: centred
    add_text(keys, "\r");
}

bool bench_fetch_keys(bool block)
{
    if (!block || pc.keyboard.count > 0) return pc.keyboard.count > 0;
    const Clock::time_point now = Clock::now();
    if (bench_run.next > bench_run.measured_from)
        bench_run.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(now - bench_run.pushed).count());
    if (bench_run.next == bench_run.keys.size()) throw RunEnded{};
    if (bench_run.next == bench_run.measured_from) {
        bench_run.steps = undo_history.made;
        if (bench_run.settle) sync();
    }
    // Untimed keys go in as many at a time as the keyboard holds; timed ones alone.
    const size_t end = bench_run.next >= bench_run.measured_from
                           ? bench_run.next + 1
                           : std::min(bench_run.measured_from, bench_run.next + pc_key_capacity / 2);
    for (; bench_run.next < end; bench_run.next++)
        pc_push_key(bench_run.keys[bench_run.next].character, bench_run.keys[bench_run.next].scan);
    bench_run.pushed = Clock::now();
    return true;
}

[[noreturn]] void bench_end_program(int) { throw RunEnded{}; }

long resident_kilobytes()
{
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double largest(const std::vector<double>& values, size_t from, size_t count)
{
    return *std::max_element(values.begin() + static_cast<long>(from),
                             values.begin() + static_cast<long>(from + count));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Types the run into tessed bench in a folder of its own; the timed keys' milliseconds come back
// in bench_run.
void type_run()
{
    char pattern[] = "/tmp/tessed-undo-bench.XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(pattern);
    pc_reset();
    screen_reset();
    editor_reset();
    pc_binding.interactive = true;
    pc_binding.fetch_keys = bench_fetch_keys;
    pc_binding.end_program = bench_end_program;
    pc_binding.console_byte = [](uint8_t) {};
    char program[] = "tessed";
    char name[] = "bench";
    char* argv[] = {program, name, nullptr};
    try {
        start_editor(2, argv);
    } catch (const RunEnded&) {
    }
    editor_reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
}

void undo_redo_at_the_end(benchmark::State& state, bool settle)
{
    bench_run = BenchRun{};
    bench_run.settle = settle;
    for (unsigned round = 0; bench_run.keys.size() < journal_keys; round++)
        add_editing_round(bench_run.keys, round);
    bench_run.measured_from = bench_run.keys.size();
    for (int i = 0; i < near_steps; i++) add_extended(bench_run.keys, scan_alt_minus);
    for (int i = 0; i < near_steps; i++) add_extended(bench_run.keys, scan_alt_equals);
    for (int i = 0; i < deep_steps; i++) add_extended(bench_run.keys, scan_backspace);
    for (int i = 0; i < deep_steps; i++) add_extended(bench_run.keys, scan_alt_equals);

    const long before = resident_kilobytes();
    for (auto _ : state) type_run();
    const long after = resident_kilobytes();

    const std::vector<double>& ms = bench_run.milliseconds;
    if (ms.size() != 2 * (near_steps + deep_steps)) {
        state.SkipWithError("the undo and redo keys were not all timed");
        return;
    }
    const size_t redo_near = near_steps;
    const size_t undo_deep = 2 * near_steps;
    const size_t redo_deep = undo_deep + deep_steps;
    state.counters["first_undo_ms"] = ms[0];
    state.counters["first_redo_ms"] = ms[redo_near];
    state.counters["last_100_undo_max_ms"] = largest(ms, 0, near_steps);
    state.counters["last_100_redo_max_ms"] = largest(ms, redo_near, near_steps);
    state.counters["last_100_median_ms"] =
        median(std::vector<double>(ms.begin(), ms.begin() + 2 * near_steps));
    state.counters["deep_undo_max_ms"] = largest(ms, undo_deep, deep_steps);
    state.counters["deep_redo_max_ms"] = largest(ms, redo_deep, deep_steps);
    state.counters["steps"] = static_cast<double>(bench_run.steps);
    state.counters["extra_MB"] = static_cast<double>(after - before) / 1024.0;
    state.counters["history_record_MB"] = static_cast<double>(sizeof undo_history) / (1024.0 * 1024.0);
}

void BM_UndoRedoAtTheEndOfAMillionKeys(benchmark::State& state) { undo_redo_at_the_end(state, false); }
void BM_UndoRedoAtTheEndOfAMillionKeysSettled(benchmark::State& state) { undo_redo_at_the_end(state, true); }

BENCHMARK(BM_UndoRedoAtTheEndOfAMillionKeys)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_UndoRedoAtTheEndOfAMillionKeysSettled)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
