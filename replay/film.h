// A replay made into a film: the pictures of a journal's playback, each at the moment its key
// is shown when the keys come at a steady pace, and the forms a film is written in.
//
// Data model. A film's time is the count of keys shown divided by the pace: key i shows at
// i/pace seconds, whatever the editor's own waits would take, so a film lasts its journal's keys
// divided by the pace. A FilmForm is a table of routines (start, frame, marker, finish) that
// append a form's bytes to a FilmBytes; the recorder hands it at most one frame per
// frame_seconds, the picture as the keys so far left it, and the name of each command as it
// starts.
#pragma once

#include <cstdint>
#include <string>

#include "pc/pc.h"

// A film's bytes, made in memory and written whole at the end, so that no half film is left.
using FilmBytes = std::string;

struct FilmHeader {
    const char* title = "";  // the picture's name
    double duration = 0;     // seconds: the journal's keys divided by the pace
};

struct FilmForm {
    const char* extension;  // ".cast", ".ans", ".gif"
    double frame_seconds;   // the shortest time between two frames
    // Returns nullptr, or why the film cannot be made.
    const char* (*start)(const FilmHeader& header, FilmBytes& out);
    // The picture (cells and attributes) shown from seconds on; false when it shows as the
    // last frame did, and then is no frame. rows: those that may differ from the last frame's
    // (bit n for row n; pc_all_rows for any).
    bool (*frame)(const uint8_t* cells, uint32_t rows, double seconds, FilmBytes& out);
    // A command, named, starts at seconds; nullptr where the form has no markers.
    void (*marker)(const char* name, double seconds, FilmBytes& out);
    // The last picture was the final one; the film ends at seconds.
    const char* (*finish)(double seconds, FilmBytes& out);
};

// Of rows (bit n for row n), those in which the cells now differ from the cells before.
uint32_t changed_rows(const uint8_t* now, const uint8_t* before, uint32_t rows);

// The form of a file name's extension; nullptr when it names none.
const FilmForm* film_form_of(const char* file_name);

// The forms, for the help text: ".cast, .ans or .gif".
extern const char* const film_extensions;
