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

struct TerminalCell {
    uint8_t glyph = ' ';     // code page 437 byte; never 0
    uint8_t foreground = 7;  // terminal colour index 0-15
    uint8_t background = 0;  // terminal colour index 0-15 (8-15 only for the border)
    uint8_t looks = 0;       // look_ bits

    bool operator==(const TerminalCell&) const = default;
};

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

// The picture of a terminal of rows x columns with colours colours (16, 8, or 0 for none).
void terminal_picture_compose(const uint8_t* memory, uint8_t border, const PcCursor& cursor, int colours,
                              int rows, int columns, TerminalPicture& picture);

// A warning across the last row of a picture that has rows below the 80x25 picture: its text
// (cut at the terminal's width) in bright white on red, or in reverse without colours. False
// when there is no such row.
bool terminal_picture_warning(const char* text, int colours, TerminalPicture& picture);
