// The picture-to-ANSI converter: one run turns one picture file into its characters with ANSI
// colour sequences on standard output, as a DOS console shows them; on request into the same
// picture for today's terminals (--utf8), into a PNG image (--png), into the art scene's BIN or
// XBin (--bin, --xbin), each with a SAUCE record on request; or it imports one of the scene's
// files as a picture (--import).
//
// Everything for standard output gathers in ansi_output (screen/ansi_output.h), which holds a
// whole converted picture in either text form, and leaves in one write at the end (a PNG image
// larger than the buffer leaves in pieces, in order). The banner is drawn into display
// memory with the direct writer; the program then shows that row on the controlling terminal.
// The messages of the DOS form go to standard output as its console showed them; those of the
// newer forms, whose output is a picture, gather in the same buffer bound for standard error.
// With --out-dir one run converts several pictures, each into a file of its own
// (converter/picture_batch.h).
#pragma once

#include <cstdint>

#include "converter/vestroke_options.h"
#include "pc/pc.h"
#include "screen/ansi_output.h"
#include "screen/screen_image.h"

// The blink bit of an attribute (background in bits 4-6, foreground in bits 0-3).
constexpr uint8_t attribute_blink = 0x80;

// Most bytes one cell can produce: a change of attribute, then a bell and its space.
constexpr int converted_cell_max = ansi_sequence_max + 2;
// A whole picture: every cell at its most, then the closing sequences.
constexpr int converted_picture_max = pc_cells * converted_cell_max + ansi_sequence_max;
static_assert(converted_picture_max <= ansi_output_capacity, "a converted picture must leave in one write");

struct TitleRow {
    char text[pc_columns + 1] = {};
};

// words padded with spaces to exactly one row; words longer than a row do not compile.
constexpr TitleRow padded_title(const char* words)
{
    TitleRow row;
    int i = 0;
    for (; words[i]; i++) row.text[i] = words[i];
    for (; i < pc_columns; i++) row.text[i] = ' ';
    return row;
}

// The banner: fills one display row, so the cursor ends at column 1 of the next.
inline constexpr TitleRow vestroke_title =
    padded_title("VESTROKE - Generate ANSI output from a Tessarine picture file.");

// Writes the cells of a picture (character, attribute) with the sequences before each change of
// attribute (the last attribute starting at 0), then the closing white-on-black sequences.
void convert_picture(const uint8_t* cells);

// The form that the command line asks for with an option in front of the picture's name; the
// DOS form without one, or where the command line is refused.
PictureForm requested_form(int argc, char** argv);

// The row of a form in form_options.
const FormOption& form_option(PictureForm form);

// Why a picture file could not be read; errno tells more when it could not be opened.
enum class PictureRead { done, cannot_open, invalid };

// Reads the picture file name into picture (room for picture_file_bytes): it must be 4000 or
// 4003 bytes long.
PictureRead read_picture_file(const char* name, uint8_t* picture);

// A message of the newer forms, on standard error: "vestroke: <what> \"<name>\"[: <reason>]\n".
// The output buffer must hold nothing else: it is turned to standard error for the message.
void put_vestroke_error(const char* what, const char* name, const char* reason);

// One run: the banner, the argument and file checks and their messages, the conversion (of one
// picture to standard output, or of several into a folder).
// Returns the exit status; banner_row receives the display row that holds the banner.
int run_vestroke(int argc, char** argv, int& banner_row);

// The whole program: --help or --version answered at once; otherwise a fresh machine, the run,
// the banner on the terminal, the output written. A failed write makes the status 1.
int vestroke_main(int argc, char** argv);
