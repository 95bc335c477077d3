// Any bytes as window file 0, restored with Alt-V at the top-left corner and again with the
// cursor in the middle of the picture, where only a small window fits.
#include <string>

#include "fuzz/fuzz_editor.h"
#include "pc/scan_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_fresh_editor();
    const std::string picture = fuzz_picture();
    fuzz_write_file("pic.8d", reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
    fuzz_write_file("pic.w0", data, size);
    const std::string restore = std::string("\0", 1) + static_cast<char>(scan_v) + "0\r";
    std::string keys = restore;
    for (int i = 0; i < 12; i++) keys += std::string("\0", 1) + static_cast<char>(scan_down);
    for (int i = 0; i < 40; i++) keys += std::string("\0", 1) + static_cast<char>(scan_right);
    keys += restore;
    fuzz_type_keys(reinterpret_cast<const uint8_t*>(keys.data()), keys.size());
    fuzz_run_editor({"pic"});
    fuzz_leave_editor();
    return 0;
}
