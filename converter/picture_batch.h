// Several pictures in one run, each into a file of its own in a folder:
//
//     vestroke [--utf8 | --png] --out-dir DIR FILE...
//
// FILE's name without its folder and its extension, with the form's extension, names the file
// written in DIR (pictures/demo.8d gives DIR/demo.ans). A picture that cannot be read, converted
// or written is named on standard error and the others go on; the run then ends with status 1.
// One process serves them all, so that converting an archive costs about what reading it does.
#pragma once

#include "converter/vestroke.h"

constexpr char out_dir_option[] = "--out-dir";

// Where --out-dir stands in argv when the command line asks for a folder (it comes first, or
// right after the form's option); 0 when it does not.
int out_dir_at(int argc, char** argv);

// Converts the pictures named after the folder in arguments (the folder first, count of them in
// all) into that folder in form. Returns the exit status.
int run_batch(const PictureFormRow& form, int count, char** arguments);
