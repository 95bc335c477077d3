// vestroke's command line: the options in front of the file's name, then the name; anything
// after the name is ignored, as the DOS program ignored further arguments.
#pragma once

#include "art/sauce.h"

// What a run writes: the DOS stream, the picture for UTF-8 terminals, a PNG image, the picture's
// cells as a BIN or an XBin, or (--import) a picture made from one of the art scene's files.
enum class PictureForm { ansi, utf8, png, bin, xbin, import };

// One row per form chosen by an option; the DOS stream is the form without one.
struct FormOption {
    const char* option;
    PictureForm form;
};
extern const FormOption form_options[5];

struct VestrokeOptions {
    PictureForm form = PictureForm::ansi;
    const char* name = nullptr;  // the picture, or with --import the art file
    bool ice = false;            // the blink bit means a bright background
    bool sauce = false;          // a SAUCE record follows the output
    uint8_t title[sauce_title_size] = {};
    uint8_t author[sauce_author_size] = {};
    uint8_t group[sauce_group_size] = {};
    int from_row = 0;  // --import: the art's row (from 0) on the picture's first row
    int width = 0;     // --import: the art's width in columns, 0 for the file's own
};

// Reads the command line into options. A line that cannot be served (an unknown option, a value
// missing or out of range, two forms, options that do not go together) is refused, with the
// reason and the usage on standard error where report is set.
bool parse_vestroke_options(int argc, char** argv, VestrokeOptions& options, bool report);
