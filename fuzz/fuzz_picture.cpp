// Any bytes as a picture file: read as start-up reads it (the editor then starts on it), and
// converted by vestroke.
#include <cstdio>
#include <string>

#include "converter/vestroke.h"
#include "fuzz/fuzz_editor.h"
#include "screen/ansi_output.h"
#include "session/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_fresh_editor();
    fuzz_write_file("pic.8d", data, size);
    ScreenImage image;
    PictureColours colours;
    read_picture("pic.8d", image, colours);
    fuzz_run_editor({"pic"});

    static std::FILE* nowhere = std::fopen("/dev/null", "wb");
    ansi_output_reset(nowhere);
    std::string program = "vestroke";
    std::string name = "pic.8d";
    char* argv[] = {program.data(), name.data(), nullptr};
    int banner_row = 0;
    run_vestroke(2, argv, banner_row);
    ansi_flush();
    fuzz_leave_editor();
    return 0;
}
