// What the terminal is to show, cell by cell: display memory at the top-left with the border
// colour in the cells around it, or, while the terminal is smaller than 80x25, a notice on a
// blank screen; and where and how the cursor shows.
//
// Data model. A TerminalPicture covers the whole terminal, row after row (columns cells a row).
// A TerminalCell holds what a terminal cell can show: a code page 437 glyph, terminal colour
// indices and the looks bold, blink, underline and reverse. Building it is a pure function of
// display memory, the border colour, the BIOS cursor, the terminal's colours and its size.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// TerminalCell::looks bits.
constexpr uint8_t look_bold = 0x01;
constexpr uint8_t look_blink = 0x02;
constexpr uint8_t look_underline = 0x04;
constexpr uint8_t look_reverse = 0x08;

// All zeros at rest (so that large pictures take no room in the program file); a composed
// picture's glyphs are never 0.
struct TerminalCell {
    uint8_t glyph = 0;       // code page 437 byte
    uint8_t foreground = 0;  // terminal colour index 0-15
    uint8_t background = 0;  // terminal colour index 0-15 (8-15 only for the border)
    uint8_t looks = 0;       // look_ bits

    bool operator==(const TerminalCell&) const = default;
};

// A blank in light grey on black, without looks.
constexpr TerminalCell plain_cell{' ', 7, 0, 0};

// The colour index that stands for the terminal's own foreground or background colour.
constexpr uint8_t terminal_default_colour = 255;

enum TerminalCursorLook { cursor_hidden = 0, cursor_normal = 1, cursor_block = 2 };

// The largest terminal drawn in full; a larger one keeps its further rows blank.
constexpr int terminal_cells_max = 1 << 16;

struct TerminalPicture {
    int rows = 0;
    int columns = 0;
    int cursor_row = 0;
    int cursor_column = 0;
    int cursor_look = cursor_hidden;  // a TerminalCursorLook
    TerminalCell cells[terminal_cells_max];
};

constexpr const char* too_small_notice = "Terminal too small: 80x25 needed";

// How character looks in attribute on a terminal of colours colours (16, 8, or 0 for none).
TerminalCell terminal_cell_of(uint8_t character, uint8_t attribute, int colours);

// The picture of a terminal of rows x columns with colours colours (16, 8, or 0 for none).
void terminal_picture_compose(const uint8_t* memory, uint8_t border, const PcCursor& cursor, int colours,
                              int rows, int columns, TerminalPicture& picture);

// A warning across a row below the 80x25 picture: the one above the status line where there
// are two such rows, else the last (in place of the status line). Its text, cut at the
// terminal's width, in bright white on red, or in reverse without colours. False when the
// terminal has no row below the picture.
bool terminal_picture_warning(const char* text, int colours, TerminalPicture& picture);
