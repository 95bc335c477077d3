// The picture-to-ANSI converter.
#include "converter/vestroke.h"

#include <cstdio>

#include "converter/terminal_banner.h"
#include "screen/screen.h"

namespace {

// One more byte than the longest picture, so that a file longer than its reported length shows.
constexpr int read_size = picture_file_bytes + 1;

void put_usage(const char* program)
{
    ansi_put_text("\n\nSyntax is:  ");
    ansi_put_text(program);
    ansi_put_text("  picfile\n\n");
    ansi_put_text("Where \"picfile\" is a file created with the Quorvane Tessarine.\n");
    ansi_put_text("Output is written to stdout (console) and can be redirected to a file.\n\n");
    ansi_put_text("NOTE:  ASCII decimal characters 8, 9, 10, 13, 26, 27 are converted to spaces.\n\n");
    ansi_put_text("Example:  VESTROKE  PICFILE.8d  >MYFILE.ANS\n\n");
    ansi_put_text("Then simply \"type\" MYFILE.ANS\n\n");
    ansi_put_text("IMPORTANT:  The ANSI.SYS device driver must be active!\n\n");
}

// "\n\n<what> \"<name>\"\n\n"
void put_file_message(const char* what, const char* name)
{
    ansi_put_text("\n\n");
    ansi_put_text(what);
    ansi_put_text(" \"");
    ansi_put_text(name);
    ansi_put_text("\"\n\n");
}

}  // namespace

void convert_picture(const uint8_t* cells)
{
    uint8_t last_attribute = 0;
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        uint8_t character = cells[i];
        const uint8_t attribute = cells[i + 1];
        if (attribute != last_attribute) {
            last_attribute = attribute;
            int foreground = 0;
            int background = 0;
            attr_split(attribute, foreground, background);
            ansi_set_colours(foreground, background, 0);
        }
        // Bytes an ANSI console would act on instead of showing.
        switch (character) {
        case 8:
        case 9:
        case 10:
        case 13:
        case 26:
        case 27:
            character = ' ';
            break;
        default:
            break;
        }
        ansi_put_byte(character);
        if (character == 7) ansi_put_byte(' ');
    }
    ansi_set_colours(colour_light_grey, colour_black, colour_black);
}

int run_vestroke(int argc, char** argv, int& banner_row)
{
    set_colours(colour_red, colour_black, colour_black);
    int column = 0;
    get_cursor(banner_row, column);
    put_string(vestroke_title.text);

    if (argc < 2) {
        put_usage(argc > 0 ? argv[0] : "vestroke");
        return 1;
    }
    const char* name = argv[1];
    std::FILE* file = std::fopen(name, "rb");
    if (!file) {
        put_file_message("Can't open file", name);
        return 1;
    }
    const uint32_t length = file_length(file);
    uint8_t picture[read_size];
    // One read; a short count (a read error, a file cut meanwhile) is refused like a bad length.
    const size_t got = std::fread(picture, 1, sizeof picture, file);
    std::fclose(file);
    if ((length != picture_cells_bytes && length != picture_file_bytes) || got != length) {
        put_file_message("Invalid picture file", name);
        return 1;
    }
    convert_picture(picture);
    return 0;
}

int vestroke_main(int argc, char** argv)
{
    // Unbuffered, so that the gathered output goes out in one write of its own.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    pc_reset();
    screen_reset();
    ansi_output_reset(stdout);
    int banner_row = 1;
    int status = run_vestroke(argc, argv, banner_row);
    show_row_on_terminal(banner_row);
    if (!ansi_flush()) status = 1;
    return status;
}
