// Any key stream, typed into the editor on its fixed starting picture: every command that a key
// reaches (Alt and F keys, answers, box and paint modes), with their files in the private
// directory. At the end: the keys typed, and how many a second.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_editor.h"
#include "pc/pc.h"

namespace {

bool started = false;
uint64_t keys_typed = 0;
std::chrono::steady_clock::time_point first_input;

void report_speed()
{
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - first_input).count();
    std::fprintf(stderr, "fuzz_keys: %llu keys in %.1f s, %.0f keys per second\n",
                 static_cast<unsigned long long>(keys_typed), seconds,
                 seconds > 0 ? keys_typed / seconds : 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!started) {
        started = true;
        first_input = std::chrono::steady_clock::now();
        std::atexit(report_speed);
    }
    fuzz_fresh_editor();
    const std::string picture = fuzz_picture();
    fuzz_write_file("pic.8d", reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
    const size_t typed = fuzz_type_keys(data, size);
    fuzz_run_editor({"pic"});
    fuzz_leave_editor();
    keys_typed += typed - static_cast<size_t>(pc.keyboard.count);
    return 0;
}
