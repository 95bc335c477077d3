// Any bytes as the file of Alt-O, a picture (4000 bytes or more) or a text, laid over the fixed
// starting picture in each of its modes: foreground, background and new.
#include <string>

#include "fuzz/fuzz_editor.h"
#include "pc/pc.h"
#include "pc/scan_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char mode : {'F', 'B', 'N'}) {
        fuzz_fresh_editor();
        const std::string picture = fuzz_picture();
        fuzz_write_file("pic.8d", reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
        fuzz_write_file("overlay", data, size);
        const std::string keys = std::string("\0", 1) + static_cast<char>(scan_o) + "overlay\r" + mode;
        fuzz_type_keys(reinterpret_cast<const uint8_t*>(keys.data()), keys.size());
        fuzz_run_editor({"pic"});
        fuzz_leave_editor();
    }
    return 0;
}
