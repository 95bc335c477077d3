// The picture-to-ANSI converter.
#include "converter/vestroke.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "converter/picture_batch.h"
#include "converter/png_picture.h"
#include "converter/terminal_banner.h"
#include "converter/utf8_picture.h"
#include "converter/vestroke_info.h"
#include "pc/dos_devices.h"
#include "screen/screen.h"

namespace {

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

void put_vestroke_error(const char* what, const char* name, const char* reason)
{
    ansi_output_reset(stderr);
    ansi_put_text("vestroke: ");
    ansi_put_text(what);
    ansi_put_text(" \"");
    ansi_put_text(name);
    ansi_put_text("\"");
    if (reason) {
        ansi_put_text(": ");
        ansi_put_text(reason);
    }
    ansi_put_text("\n");
}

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

namespace {

const char* convert_ansi(const uint8_t* cells)
{
    convert_picture(cells);
    return nullptr;
}

const char* convert_utf8(const uint8_t* cells)
{
    convert_picture_utf8(cells);
    return nullptr;
}

}  // namespace

const PictureFormRow picture_forms[] = {
    {PictureForm::ansi, nullptr, ".ans", convert_ansi},
    {PictureForm::utf8, "--utf8", ".txt", convert_utf8},
    {PictureForm::png, "--png", ".png", convert_picture_png},
};
const int picture_form_count = sizeof picture_forms / sizeof picture_forms[0];

const PictureFormRow& picture_form(PictureForm form)
{
    for (const PictureFormRow& row : picture_forms)
        if (row.form == form) return row;
    return picture_forms[0];
}

PictureForm requested_form(int argc, char** argv)
{
    if (argc < 2) return PictureForm::ansi;
    for (const PictureFormRow& row : picture_forms)
        if (row.option && std::strcmp(argv[1], row.option) == 0) return row.form;
    return PictureForm::ansi;
}

PictureRead read_picture_file(const char* name, uint8_t* picture)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return PictureRead::cannot_open;
    const uint32_t length = file_length(file);
    // One read, of one byte more than the longest picture, so that a file longer than its
    // reported length shows; a short count (a read error, a file cut meanwhile) is refused like a
    // bad length.
    uint8_t bytes[picture_file_bytes + 1];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if ((length != picture_cells_bytes && length != picture_file_bytes) || got != length)
        return PictureRead::invalid;
    std::memcpy(picture, bytes, length);
    return PictureRead::done;
}

int run_vestroke(int argc, char** argv, int& banner_row)
{
    set_colours(colour_red, colour_black, colour_black);
    int column = 0;
    get_cursor(banner_row, column);
    put_string(vestroke_title.text);

    const PictureForm form = requested_form(argc, argv);
    const bool dos_form = form == PictureForm::ansi;
    const int name_at = dos_form ? 1 : 2;
    if (const int folder_at = out_dir_at(argc, argv))
        return run_batch(picture_form(form), argc - folder_at - 1, argv + folder_at + 1);
    if (argc <= name_at) {
        if (dos_form) {
            put_usage(argc > 0 ? argv[0] : "vestroke");
        } else {
            put_vestroke_error("No picture file named after", picture_form(form).option, nullptr);
            ansi_put_text(vestroke_synopsis);
        }
        return 1;
    }
    const char* name = argv[name_at];
    if (form == PictureForm::png && dos_output_is_console()) {
        // An image's bytes in a terminal are noise, and some of them are control sequences.
        put_vestroke_error(
            "The PNG image of", name,
            "not written to a terminal; redirect it to a file: vestroke --png NAME.8d > NAME.png");
        return 1;
    }
    uint8_t picture[picture_file_bytes];
    switch (read_picture_file(name, picture)) {
    case PictureRead::done:
        break;
    case PictureRead::cannot_open:
        if (dos_form)
            put_file_message("Can't open file", name);
        else
            put_vestroke_error("Can't open file", name, std::strerror(errno));
        return 1;
    case PictureRead::invalid:
        if (dos_form)
            put_file_message("Invalid picture file", name);
        else
            put_vestroke_error("Invalid picture file", name, "a picture file is 4000 or 4003 bytes long");
        return 1;
    }
    if (const char* reason = picture_form(form).convert(picture)) {
        put_vestroke_error("Can't draw the picture", name, reason);
        return 1;
    }
    return 0;
}

int vestroke_main(int argc, char** argv)
{
    if (print_vestroke_info(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    if (!known_vestroke_option(argc, argv)) return 1;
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
