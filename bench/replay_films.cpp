// Films of a replay: each form of the demo's film and of a long typing run against a quiet
// replay (/N) of the same journal, and the GIF against libansilove drawing the same frames as
// PNG images, which is the least its frames could cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "converter/png_picture.h"
#include "editor/startup.h"
#include "pc/pc.h"
#include "replay/ansimation_film.h"
#include "replay/cast_film.h"
#include "replay/gif_film.h"
#include "replay/replay_export.h"
#include "screen/screen.h"

namespace {

// Thrown in place of ending the process; the code lets run tell a replay that ended with 0 from
// one that failed.
struct PlaybackEnded {
    int code;
};

// Installed as pc_binding.end_program by fresh_machine, so a replay that ends the program unwinds
// back to the catch in run or BM_GifFramesAsPngs and the benchmark loop goes on.
[[noreturn]] void bench_end_program(int code) { throw PlaybackEnded{code}; }

// The exact length in bytes of typed.8j: whole words are appended until the journal reaches at
// least this many, and only this many are written, so the last word may be cut short.
constexpr int typed_keys = 100'000;

// A folder with the demo's three files, and with a journal of typed words and Enter over a
// blank picture ("typed").
class FilmDirectory {
public:
    FilmDirectory()
    {
        char pattern[] = "/tmp/tessed-films.XXXXXX";
        // mkdtemp fills in the XXXXXX in place; without a folder nothing can run, so it aborts.
        if (!mkdtemp(pattern)) std::abort();
        directory = pattern;
        previous = std::filesystem::current_path();
        const std::filesystem::path pictures = std::filesystem::path(SOURCE_DIR) / "pictures";
        // For .8d and .8db the demo's file is copied, and typed gets a copy of demo.8db under both
        // extensions; typed.8j is skipped here because it is written below.
        for (const char* extension : {".8d", ".8db", ".8j"}) {
            std::filesystem::copy_file(pictures / (std::string("demo") + extension),
                                       directory / (std::string("demo") + extension));
            if (std::string(extension) != ".8j")
                std::filesystem::copy_file(pictures / "demo.8db",
                                           directory / (std::string("typed") + extension));
        }
        std::string journal;
        const char* const words[] = {"menu ", "Options ", "exit ", "SAVE  ", "frame: "};
        // Every eleventh piece is Enter: i = 0 to 9 give the five words twice, i = 10 gives "\r",
        // and i = 11 gives words[1], "Options ".
        for (int i = 0; static_cast<int>(journal.size()) < typed_keys; i++)
            journal += i % 11 == 10 ? std::string("\r") : std::string(words[i % 5]);
        std::FILE* file = std::fopen((directory / "typed.8j").c_str(), "wb");
        std::fwrite(journal.data(), 1, static_cast<size_t>(typed_keys), file);
        std::fclose(file);
        // Changed last, after every file is in place, so the replays find "demo" and "typed" by
        // bare name.
        std::filesystem::current_path(directory);
    }
    ~FilmDirectory()
    {
        // The old folder is restored before the removal, so the process never stands in a removed
        // folder.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }

private:
    std::filesystem::path directory;
    std::filesystem::path previous;
};

// Called before each replay so that nothing of the previous one carries over; end_program is bound
// after pc_reset.
void fresh_machine()
{
    pc_reset();
    pc_binding.end_program = bench_end_program;
    screen_reset();
    editor_reset();
}

void run(benchmark::State& state, void (*replay)(char** argv), char* name)
{
    // One folder per benchmark, made outside the timed loop, so copying and writing the files is
    // never timed.
    FilmDirectory directory;
    char program[] = "tessed";
    char* argv[] = {program, name, nullptr};
    for (auto _ : state) {
        fresh_machine();
        try {
            replay(argv);
        } catch (const PlaybackEnded& ended) {
            // Only a nonzero code is an error; a replay that returns without ending the program
            // also passes.
            if (ended.code != 0) state.SkipWithError("the replay failed");
        }
    }
    // Reset while the folder still exists; the directory's destructor then removes it.
    editor_reset();
}

void quiet(char** argv)
{
    char quiet_switch[] = "/N";
    char* quiet_argv[] = {argv[0], argv[1], quiet_switch, nullptr};
    // The same two arguments plus /N, hence argc 3.
    start_editor(3, quiet_argv);
}

// The form as a template argument makes each film<...> a plain function matching run's pointer
// type; the output name is argv[1] plus the form's extension, as in "demo" plus
// cast_film.extension.
template <const FilmForm& form>
void film(char** argv)
{
    replay_film(form, (std::string(argv[1]) + form.extension).c_str(), 2, argv, default_pace);
}

// Writable arrays, since argv is char**.
char demo_name[] = "demo";
char typed_name[] = "typed";

void BM_QuietReplayDemo(benchmark::State& state) { run(state, quiet, demo_name); }
void BM_CastDemo(benchmark::State& state) { run(state, film<cast_film>, demo_name); }
void BM_AnsimationDemo(benchmark::State& state) { run(state, film<ansimation_film>, demo_name); }
void BM_GifDemo(benchmark::State& state) { run(state, film<gif_film>, demo_name); }
void BM_QuietReplayTyped(benchmark::State& state) { run(state, quiet, typed_name); }
void BM_CastTyped(benchmark::State& state) { run(state, film<cast_film>, typed_name); }
void BM_AnsimationTyped(benchmark::State& state) { run(state, film<ansimation_film>, typed_name); }

// The frames the GIF of the demo is given, kept by a form of its own that takes frames as often.
std::vector<std::string> gif_frames;

// Takes frames at gif_film's frame_seconds so it sees the frames the GIF would; its header and end
// hooks do nothing.
const FilmForm frame_keeper = {".frames",
                               gif_film.frame_seconds,
                               [](const FilmHeader&, FilmBytes&) -> const char* { return nullptr; },
                               [](const uint8_t* cells, uint32_t, double, FilmBytes&) {
                                   const std::string picture(reinterpret_cast<const char*>(cells),
                                                             pc_screen_bytes);
                                   // A frame equal to the one kept last is not stored again: three
                                   // equal frames in a row leave one entry.
                                   if (!gif_frames.empty() && gif_frames.back() == picture) return false;
                                   gif_frames.push_back(picture);
                                   return true;
                               },
                               nullptr,
                               [](double, FilmBytes&) -> const char* { return nullptr; }};

// The floor of the GIF: libansilove drawing each of its frames as a PNG image.
void BM_GifFramesAsPngs(benchmark::State& state)
{
    {
        // Collecting the frames happens in its own scope before the timed loop, so the folder is
        // gone and only drawing is timed.
        FilmDirectory directory;
        fresh_machine();
        gif_frames.clear();
        char program[] = "tessed";
        char* argv[] = {program, demo_name, nullptr};
        try {
            replay_film(frame_keeper, "demo.frames", 2, argv, default_pace);
        } catch (const PlaybackEnded&) {
        }
        editor_reset();
    }
    // One output buffer, reused for every frame of every iteration.
    std::vector<uint8_t> png;
    for (auto _ : state)
        for (const std::string& frame : gif_frames)
            if (draw_picture_png(reinterpret_cast<const uint8_t*>(frame.data()), png))
                state.SkipWithError("no PNG");
    state.counters["frames"] = static_cast<double>(gif_frames.size());
}

BENCHMARK(BM_QuietReplayDemo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CastDemo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnsimationDemo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifDemo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifFramesAsPngs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuietReplayTyped)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CastTyped)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnsimationTyped)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
