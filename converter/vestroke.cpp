// The picture-to-ANSI converter.
#include "converter/vestroke.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "art/art_export.h"
#include "art/art_import.h"
#include "converter/picture_batch.h"
#include "converter/png_picture.h"
#include "converter/terminal_banner.h"
#include "converter/utf8_picture.h"
#include "converter/vestroke_info.h"
#include "pc/dos_devices.h"
#include "pc/dos_files.h"
#include "screen/screen.h"

namespace {

// Goes into ansi_output, which vestroke_main turned to standard output; program is argv[0], or
// "vestroke" when argc is 0.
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
    // Everything the run puts after this also leaves on standard error at vestroke_main's flush,
    // such as the synopsis that follows a missing name.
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

namespace {

// Forms whose bytes are no text: a terminal would take some of them for control sequences.
bool binary_form(PictureForm form)
{
    // --import counts because it writes a picture file's bytes; the DOS stream and --utf8 are text
    // meant for a terminal.
    return form == PictureForm::png || form == PictureForm::bin || form == PictureForm::xbin ||
           form == PictureForm::import;
}

void put_bytes(const uint8_t* bytes, int count)
{
    for (int i = 0; i < count; i++) ansi_put_byte(bytes[i]);
}

// The SAUCE record after what the form wrote (everything in the buffer so far).
void put_sauce(const VestrokeOptions& options, SauceForm form)
{
    // The record's size is ansi_output.length, which counts only what the form wrote because the
    // banner is in display memory and not in the buffer.
    SauceDate date;
    dos_get_date(date.year, date.month, date.day);
    Sauce record = picture_sauce(form, static_cast<uint32_t>(ansi_output.length), options.ice, date);
    // The parser filled the three texts with spaces first, so a text not given is copied as
    // blanks.
    std::memcpy(record.title, options.title, sizeof record.title);
    std::memcpy(record.author, options.author, sizeof record.author);
    std::memcpy(record.group, options.group, sizeof record.group);
    uint8_t trailer[sauce_trailer_bytes];
    sauce_write(record, trailer);
    put_bytes(trailer, sizeof trailer);
}

// --import: the art file made a picture, with the colours a new picture starts with.
int import_art(const VestrokeOptions& options)
{
    const char* name = options.name;
    std::vector<uint8_t> bytes;
    // A file that cannot be read ends the run with status 1 and the reader's reason on standard
    // error.
    if (const char* reason = art_read_file(name, bytes)) {
        put_vestroke_error("Can't open file", name, reason);
        return 1;
    }
    // from_row and width go on as the parser bounded them: rows 0 to 1000000, widths 1 to 65535.
    const ArtRequest request{options.from_row, options.width};
    ArtImport art;
    ArtNotes notes;
    const ImportResult result =
        art_import(bytes.data(), static_cast<uint32_t>(bytes.size()), name, request, art);
    if (result != ImportResult::imported) {
        // A refusal is composed into notes and sent through the buffer turned to standard error,
        // so no picture bytes reach standard output.
        art_import_refusal(result, name, "vestroke", notes);
        ansi_output_reset(stderr);
        ansi_put_text(notes.text);
        return 1;
    }
    art_import_notes(art, name, request, "vestroke", notes);
    // The notes of an accepted import go straight to standard error with fputs, because the buffer
    // stays bound for standard output and the picture's bytes.
    std::fputs(notes.text, stderr);
    // The cells, then three colour bytes, make the longer of the two lengths read_picture_file
    // accepts, so the output can be read back as a picture.
    put_bytes(art.canvas.cells, pc_screen_bytes);
    const uint8_t colours[3] = {colour_light_grey, colour_black, colour_black};
    put_bytes(colours, sizeof colours);
    return 0;
}

}  // namespace

void convert_picture(const uint8_t* cells)
{
    // Example: cells 'A' and 'B' both in attribute 0x1E write one colour sequence before 'A' and
    // none before 'B'; cells in attribute 0 at the start write none until it changes.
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
        // Bytes the console would act on rather than draw become spaces, so each cell still moves
        // the console by one column and rows keep their places at the 80-column wrap.
        if (ansi_console_acts_on(character)) character = ' ';
        ansi_put_byte(character);
        // A 7 that gets this far is followed by a space; converted_cell_max counts these two
        // bytes.
        if (character == 7) ansi_put_byte(' ');
    }
    // Leaves the console in light grey on black for whatever is written after the picture.
    ansi_set_colours(colour_light_grey, colour_black, colour_black);
}

namespace {

const char* convert_ansi(const uint8_t* cells, const VestrokeOptions& options)
{
    convert_picture(cells);
    // The record goes only on request, after the stream, so its size counts the stream alone.
    if (options.sauce) put_sauce(options, SauceForm::ansi);
    return nullptr;
}

const char* convert_utf8(const uint8_t* cells, const VestrokeOptions& options)
{
    convert_picture_utf8(cells, options.ice);
    return nullptr;
}

// Returns the library's reason when it cannot draw; run_vestroke reports it as "Can't draw the
// picture".
const char* convert_png(const uint8_t* cells, const VestrokeOptions& options)
{
    return convert_picture_png(cells, options.ice);
}

const char* convert_bin(const uint8_t* cells, const VestrokeOptions& options)
{
    put_bytes(cells, pc_screen_bytes);
    if (options.sauce) put_sauce(options, SauceForm::bin);
    return nullptr;
}

const char* convert_xbin(const uint8_t* cells, const VestrokeOptions& options)
{
    // write_xbin fills the array and returns how many of its bytes to send.
    uint8_t xbin[xbin_picture_max];
    put_bytes(xbin, write_xbin(cells, options.ice, xbin));
    if (options.sauce) put_sauce(options, SauceForm::xbin);
    return nullptr;
}

}  // namespace

// The DOS row has no option because it is the default; --import's row has no extension or
// converter, since run_vestroke sends it to import_art before any convert call.
const FormOption form_options[form_option_count] = {
    {nullptr, PictureForm::ansi, ".ans", convert_ansi}, {"--utf8", PictureForm::utf8, ".txt", convert_utf8},
    {"--png", PictureForm::png, ".png", convert_png},   {"--bin", PictureForm::bin, ".bin", convert_bin},
    {"--xbin", PictureForm::xbin, ".xb", convert_xbin}, {"--import", PictureForm::import, nullptr, nullptr},
};

// A form missing from the table falls back to the DOS row.
const FormOption& form_option(PictureForm form)
{
    for (const FormOption& row : form_options)
        if (row.form == form) return row;
    return form_options[0];
}

PictureForm requested_form(int argc, char** argv)
{
    // A VestrokeOptions of its own with report off: only the form is wanted, and a refused line
    // prints nothing here.
    VestrokeOptions options;
    return parse_vestroke_options(argc, argv, options, false) ? options.form : PictureForm::ansi;
}

PictureRead read_picture_file(const char* name, uint8_t* picture)
{
    // Only a regular file, opened without waiting: a FIFO would hold the program, and a
    // directory is no picture that failed its length check.
    std::FILE* file = dos_open_file(name, open_read);
    if (!file) return PictureRead::cannot_open;
    // The reported length, checked below against what the read actually got.
    const uint32_t length = file_length(file);
    // One read, of one byte more than the longest picture, so that a file longer than its
    // reported length shows; a short count (a read error, a file cut meanwhile) is refused like a
    // bad length.
    uint8_t bytes[picture_file_bytes + 1];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // Example: a 4003-byte file asks for 4004 bytes, gets 4003 and passes; a file that grew to
    // 4010 after its length was taken gets 4004 and is refused.
    if ((length != picture_cells_bytes && length != picture_file_bytes) || got != length)
        return PictureRead::invalid;
    std::memcpy(picture, bytes, length);
    return PictureRead::done;
}

int run_vestroke(int argc, char** argv, int& banner_row)
{
    // The cursor's row is taken before the banner is drawn, so banner_row holds the banner's row
    // on every return below.
    set_colours(colour_red, colour_black, colour_black);
    int column = 0;
    get_cursor(banner_row, column);
    put_string(vestroke_title.text);

    VestrokeOptions options;
    // Silent: vestroke_main already parsed the same line with reports and stopped on a refusal.
    if (!parse_vestroke_options(argc, argv, options, false)) return 1;
    const PictureForm form = options.form;
    const bool dos_form = form == PictureForm::ansi;
    // A batch checks its own folder and names, ahead of the single-picture checks below.
    if (options.batch) return run_batch(options);
    if (!options.name) {
        if (dos_form) {
            // Only the DOS form prints the old usage text on standard output; the others name
            // their option and show the synopsis on standard error.
            put_usage(argc > 0 ? argv[0] : "vestroke");
        } else {
            put_vestroke_error(
                form == PictureForm::import ? "No art file named after" : "No picture file named after",
                form_option(form).option, nullptr);
            ansi_put_text(vestroke_synopsis);
        }
        return 1;
    }
    const char* name = options.name;
    // Checked before any file is read, so a terminal never gets even part of an image.
    if (binary_form(form) && dos_output_is_console()) {
        // An image's or a picture's bytes in a terminal are noise, and some of them are control
        // sequences.
        if (form == PictureForm::png) {
            put_vestroke_error(
                "The PNG image of", name,
                "not written to a terminal; redirect it to a file: vestroke --png NAME.8d > NAME.png");
        } else {
            // With a long picture name snprintf cuts the advice short within the 96 bytes.
            char advice[96];
            std::snprintf(advice, sizeof advice,
                          "not written to a terminal; redirect it to a file: vestroke %s %s > FILE",
                          form_option(form).option, name);
            put_vestroke_error("The output of", name, advice);
        }
        return 1;
    }
    // --import reads an art file rather than a picture, so it leaves before the picture read.
    if (form == PictureForm::import) return import_art(options);
    // Room for the longer of the two lengths; a 4000-byte file fills only the cells.
    uint8_t picture[picture_file_bytes];
    switch (read_picture_file(name, picture)) {
    case PictureRead::done:
        break;
    case PictureRead::cannot_open:
        // The DOS form keeps the console's wording on standard output; the others add the system's
        // reason on standard error.
        if (dos_form)
            put_file_message("Can't open file", name);
        else
            put_vestroke_error("Can't open file", name, dos_error_text());
        return 1;
    case PictureRead::invalid:
        if (dos_form)
            put_file_message("Invalid picture file", name);
        else
            put_vestroke_error("Invalid picture file", name, "a picture file is 4000 or 4003 bytes long");
        return 1;
    }
    // Every form but import has a converter here, and of those only PNG can return a reason.
    if (const char* reason = form_option(form).convert(picture, options)) {
        put_vestroke_error("Can't draw the picture", name, reason);
        return 1;
    }
    return 0;
}

int vestroke_main(int argc, char** argv)
{
    // With --help or --version nothing else runs; the status tells whether standard output took
    // the text.
    if (print_vestroke_info(argc, argv)) return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    // A refused line gets its message on standard error here, before any banner is drawn.
    if (!known_vestroke_option(argc, argv)) return 1;
    // Unbuffered, so that the gathered output goes out in one write of its own.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    pc_reset();
    screen_reset();
    ansi_output_reset(stdout);
    int banner_row = 1;
    int status = run_vestroke(argc, argv, banner_row);
    // Shown whatever the status, since run_vestroke draws the banner before any check.
    show_row_on_terminal(banner_row);
    if (!ansi_flush()) {
        // A full disk or a closed standard output: said on standard error, which may still be seen.
        const int error = errno;
        ansi_output_reset(stderr);
        ansi_put_text("vestroke: can't write the output: ");
        // EIO is used when the failed write left errno at 0, so the message never reads as
        // success.
        ansi_put_text(std::strerror(error != 0 ? error : EIO));
        ansi_put_text("\n");
        ansi_flush();
        status = 1;
    }
    return status;
}
