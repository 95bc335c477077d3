// vestroke's command line: the options in front of the file's name, then the name; anything
// after the name is ignored, as the DOS program ignored further arguments. With --out-dir DIR
// every argument after the options is a picture.
#pragma once

#include <cstdint>

#include "art/sauce.h"

// What a run writes: the DOS stream, the picture for UTF-8 terminals, a PNG image, the picture's
// cells as a BIN or an XBin, or (--import) a picture made from one of the art scene's files.
enum class PictureForm { ansi, utf8, png, bin, xbin, import };

constexpr char out_dir_option[] = "--out-dir";

struct VestrokeOptions;

// One row per form: the option that asks for it (nullptr for the DOS stream, which has none), the
// extension of its files when several pictures are converted into a folder (nullptr: --import,
// which makes a picture instead), and its conversion of 2000 cells (character, attribute) into
// ansi_output as options ask, which returns nullptr or the reason it could not convert them.
struct FormOption {
    const char* option;
    PictureForm form;
    const char* extension;
    const char* (*convert)(const uint8_t* cells, const VestrokeOptions& options);
};
constexpr int form_option_count = 6;
extern const FormOption form_options[form_option_count];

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
    // --out-dir: several pictures, each into a file of its own in the folder out_dir (nullptr
    // when the line ends at --out-dir); the pictures are the picture_count arguments at pictures.
    bool batch = false;
    const char* out_dir = nullptr;
    char** pictures = nullptr;
    int picture_count = 0;
};

// Reads the command line into options. A line that cannot be served (an unknown option, a value
// missing or out of range, two forms, options that do not go together) is refused, with the
// reason and the usage on standard error where report is set.
bool parse_vestroke_options(int argc, char** argv, VestrokeOptions& options, bool report);
