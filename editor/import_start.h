// tessed --import FILE NAME: one of the art scene's files made the new picture NAME.8d, which
// the editor then opens like any other; an existing NAME.8d is never overwritten.
#pragma once

#include "art/art_import.h"

struct ImportStart {
    const char* file = nullptr;  // the art file; nullptr when --import was not given
    ArtRequest request;          // --from-row and --width
};

// Takes "--import FILE" with "--from-row N" and "--width W" out of the command line, wherever
// they stand before a "--". False, with a message on standard error, when a value is missing or
// wrong, or --from-row or --width comes without --import.
bool take_import_option(int& argc, char** argv, ImportStart& start);

// Writes NAME.8d (argv[1]) from the art file, the notes about what it could not hold on
// standard error. False, with the reason there, when it cannot: no name or one with an
// extension, a playback asked for, NAME.8d already there, the file unreadable or no art.
bool import_new_picture(const ImportStart& start, int argc, char** argv);
