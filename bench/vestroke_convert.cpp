// The converter's own work, without the process around it: one picture's cells into the output
// buffer, and one whole run over a picture file (banner, open, length, read, conversion).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "converter/vestroke.h"
#include "pc/pc.h"
#include "screen/screen.h"

namespace {

// Every character, a new attribute every seven cells.
void sample_cells(uint8_t* cells)
{
    uint32_t seed = 8;
    uint8_t attribute = 0;
    for (int i = 0; i < pc_cells; i++) {
        if (i % 7 == 0) {
            seed = seed * 1103515245 + 12345;
            attribute = static_cast<uint8_t>(seed >> 16);
        }
        cells[2 * i] = static_cast<uint8_t>(i);
        cells[2 * i + 1] = attribute;
    }
}

void convert_one_picture(benchmark::State& state)
{
    pc_reset();
    screen_reset();
    uint8_t cells[pc_screen_bytes];
    sample_cells(cells);
    for (auto _ : state) {
        ansi_output_reset(nullptr);
        convert_picture(cells);
        benchmark::DoNotOptimize(ansi_output.bytes[ansi_output.length - 1]);
    }
    state.SetBytesProcessed(state.iterations() * pc_screen_bytes);
}
BENCHMARK(convert_one_picture);

void run_over_a_file(benchmark::State& state)
{
    uint8_t cells[picture_file_bytes] = {};
    sample_cells(cells);
    char path[] = "/tmp/vestroke_bench_XXXXXX";
    const int descriptor = mkstemp(path);
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (!file) {
        state.SkipWithError("no temporary file");
        return;
    }
    std::fwrite(cells, 1, sizeof cells, file);
    std::fclose(file);
    std::string program = "vestroke";
    char* argv[] = {program.data(), path, nullptr};
    for (auto _ : state) {
        pc_reset();
        screen_reset();
        ansi_output_reset(nullptr);
        int banner_row = 0;
        benchmark::DoNotOptimize(run_vestroke(2, argv, banner_row));
    }
    std::remove(path);
}
BENCHMARK(run_over_a_file);

}  // namespace

BENCHMARK_MAIN();
