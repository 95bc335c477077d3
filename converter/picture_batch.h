// Several pictures in one run, each into a file of its own in a folder:
//
//     vestroke [--utf8 | --png | --bin | --xbin] [--ice] [--sauce] --out-dir DIR FILE...
//
// FILE's name without its folder and its extension, with the form's extension, names the file
// written in DIR (pictures/demo.8d gives DIR/demo.ans). A picture that cannot be read, converted
// or written is named on standard error and the others go on; the run then ends with status 1.
// One process serves them all, so that converting an archive costs about what reading it does.
#pragma once

#include "converter/vestroke.h"

// Converts options' pictures into its folder in its form, each as the one-picture run of that
// form with those options would write it. Returns the exit status.
int run_batch(const VestrokeOptions& options);
