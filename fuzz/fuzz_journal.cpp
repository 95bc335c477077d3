// Any bytes as a journal, played back over the fixed starting picture quietly (/N) and then
// visibly (/P, which ends at its end prompt, waiting for a key that never comes).
#include <string>

#include "fuzz/fuzz_editor.h"

namespace {

void lay_out_files(const uint8_t* data, size_t size)
{
    const std::string picture = fuzz_picture();
    for (const char* name : {"pic.8d", "pic.8db"})
        fuzz_write_file(name, reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
    fuzz_write_file("pic.8j", data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* mode : {"/N", "/P"}) {
        fuzz_fresh_editor();
        lay_out_files(data, size);
        fuzz_run_editor({"pic", mode});
        fuzz_leave_editor();
    }
    return 0;
}
