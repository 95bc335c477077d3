// Quiet playback speed inside one process: a journal of typing (Enter and cursor keys among it)
// and one of colour commands replayed headless by the editor. Its floor, a program that applies
// the journal's keys to an array of cells, is bench/playback_floor.cpp (against_floors.py runs
// the two side by side).
#include <benchmark/benchmark.h>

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
#include "session/key_source.h"
#include "session/picture_file.h"

namespace {

constexpr int journal_keys = 1'000'000;

struct PlaybackEnded {
    int code;
};

[[noreturn]] void bench_end_program(int code) { throw PlaybackEnded{code}; }

// Keys of an editing run: words typed, Enter, and the arrow keys, Home and End among them.
// Returns the number of keys (an extended key is one key of two bytes).
int make_journal(std::string& bytes, bool cursor_keys)
{
    static const uint8_t moves[] = {scan_up,    scan_down, scan_left, scan_right,
                                    scan_right, scan_left, scan_home, scan_end};
    const char* const words[] = {"menu ", "Options ", "exit ", "SAVE  ", "frame: "};
    bytes.clear();
    int keys = 0;
    for (unsigned i = 0; keys < journal_keys; i++) {
        for (const char* c = words[i % 5]; *c; c++, keys++) bytes += *c;
        if (cursor_keys && i % 3 == 0) {
            bytes += '\0';
            bytes += static_cast<char>(moves[i % 8]);
            keys++;
        }
        if (i % 11 == 10) {
            bytes += '\r';
            keys++;
        }
    }
    return keys;
}

// Alt-C commands, each setting an attribute ("A30" Enter), of about the byte length of the
// journal of typed keys, so that the two compare per byte.
int make_colour_journal(std::string& bytes)
{
    std::string typed;
    make_journal(typed, true);
    bytes.clear();
    int commands = 0;
    while (bytes.size() < typed.size()) {
        bytes += '\0';
        bytes += static_cast<char>(46);  // Alt-C
        bytes += commands % 2 == 0 ? "A30\r" : "A7\r";
        commands++;
    }
    return commands;
}

class ReplayDirectory {
public:
    ReplayDirectory()
    {
        char pattern[] = "/tmp/tessed-bench.XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        directory = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
        ScreenImage blank;
        for (uint32_t i = 0; i < picture_cells_bytes; i += 2) {
            blank.bytes[i] = ' ';
            blank.bytes[i + 1] = 7;
        }
        write_picture("bench.8d", blank, PictureColours{});
        write_picture("bench.8db", blank, PictureColours{});
    }
    ~ReplayDirectory()
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }

private:
    std::filesystem::path directory;
    std::filesystem::path previous;
};

void write_journal(const std::string& bytes)
{
    std::FILE* file = std::fopen("bench.8j", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Replays bytes quietly as bench.8j; count things of the journal (keys or commands) are counted
// per second under the name rate.
void replay_journal(benchmark::State& state, const std::string& bytes, int count, const char* rate)
{
    write_journal(bytes);
    char program[] = "tessed";
    char name[] = "bench";
    char quiet[] = "/N";
    char* argv[] = {program, name, quiet, nullptr};
    for (auto _ : state) {
        pc_reset();
        pc_binding.end_program = bench_end_program;
        screen_reset();
        editor_reset();
        try {
            start_editor(3, argv);
        } catch (const PlaybackEnded& ended) {
            if (ended.code != 0 || key_source.journal_position + 1 != key_source.journal_length)
                state.SkipWithError("the playback did not run to the journal's end");
        }
    }
    editor_reset();
    state.counters[rate] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["ns/byte"] = benchmark::Counter(static_cast<double>(bytes.size()) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void replay(benchmark::State& state, bool cursor_keys)
{
    ReplayDirectory directory;
    std::string bytes;
    const int keys = make_journal(bytes, cursor_keys);
    replay_journal(state, bytes, keys, "keys/s");
}

void BM_ReplayTyping(benchmark::State& state) { replay(state, false); }
void BM_ReplayTypingAndCursorKeys(benchmark::State& state) { replay(state, true); }

void BM_ReplayColourCommands(benchmark::State& state)
{
    ReplayDirectory directory;
    std::string bytes;
    const int commands = make_colour_journal(bytes);
    replay_journal(state, bytes, commands, "commands/s");
}

BENCHMARK(BM_ReplayTyping)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplayTypingAndCursorKeys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplayColourCommands)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
