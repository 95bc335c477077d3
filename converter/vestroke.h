// The picture-to-ANSI converter: one run turns one picture file into its characters with ANSI
// colour sequences on standard output.
//
// Everything for standard output gathers in ansi_output (screen/ansi_output.h), which holds a
// whole converted picture, and leaves in one write at the end. The banner is drawn into display
// memory with the direct writer; the program then shows that row on the controlling terminal.
#pragma once

#include <cstdint>

#include "pc/pc.h"
#include "screen/ansi_output.h"
#include "screen/screen_image.h"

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

// One run: the banner, the argument and file checks and their messages, the conversion.
// Returns the exit status; banner_row receives the display row that holds the banner.
int run_vestroke(int argc, char** argv, int& banner_row);

// The whole program: a fresh machine, the run, the banner on the terminal, standard output
// written. A failed write of standard output makes the status 1.
int vestroke_main(int argc, char** argv);
