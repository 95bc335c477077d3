// Writing a picture in the scene's cell formats, and the SAUCE record that describes a picture
// written in any of the forms: BIN (the 4000 cell bytes as they are) and XBin (a header, then
// the cells, compressed where that is smaller).
#pragma once

#include <cstdint>

#include "art/cell_art.h"
#include "art/sauce.h"
#include "pc/pc.h"

// An XBin of a picture at its largest: the header, then runs of at most 64 cells that each cost
// one byte more than their cells (or the plain cells, where those are shorter).
constexpr int xbin_picture_max = xbin_header_bytes + pc_screen_bytes;

// Writes the picture's cells as an 80x25 XBin without palette or font, its NonBlink flag set
// where ice (the blink bit means a bright background); returns the length written.
int write_xbin(const uint8_t* cells, bool ice, uint8_t* out);

// The picture's forms a SAUCE record can describe.
enum class SauceForm { ansi, bin, xbin };

// A record for a picture written in form, file_size bytes long: 80x25, the kind the form is,
// the iCE flag as asked, 8-pixel letters (as the PNG form draws them) on the 4:3 screen the
// picture was made for, and the date.
Sauce picture_sauce(SauceForm form, uint32_t file_size, bool ice, SauceDate date);
