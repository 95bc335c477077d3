// The terminal's output: what it shows now kept in a shadow, and each new picture sent as only
// its differences, collected in one buffer and written at once.
//
// Data model. TerminalSequences holds the terminal's own control sequences, taken from its
// terminfo description when the binding starts (the writer hand-codes none). TerminalShadow is
// what the terminal shows: every cell, the rendition the next glyph will be drawn in (the pen),
// where the terminal's cursor stands and how it looks. terminal_write_changes compares a
// picture with the shadow and appends to a TerminalOutput only cursor motion where the next
// changed cell is not where the cursor already is, the parts of the rendition that change
// (a full reset only where a look must be turned off), the glyphs as UTF-8, and at the end the
// cursor's place and look. Where the changes leave the row the cursor is to end on (the status
// line below the picture, as keys are typed), the cursor's place and rendition are saved before
// and restored after, where that is shorter than going back, so the typing's colours need not
// be set again. Where such a change begins at the same place twice running, in the typing's
// rendition, that place is saved instead and kept: each later change goes there by restoring
// it and comes back by addressing the cursor, which is shorter than saving, moving there and
// restoring. Each motion is the shortest of: the cells in between written again,
// carriage return, line feed and the one-step moves, the counted moves, row and column
// addressing, and full cursor addressing. A shadow that knows nothing (at start, after a
// resize, after a command had the terminal) makes the next picture clear the screen and draw
// every cell. Every record starts as all zeros, so a static one takes no room in the program
// file.
#pragma once

#include <cstdint>

#include "term/terminal_picture.h"

constexpr int sequence_size = 64;

struct TerminalSequences {
    int colours = 0;                 // 16, 8, or 0: no colour sequences
    char clear[sequence_size] = {};  // clear: clear the screen, cursor home
    char reset[sequence_size] = {};  // sgr0: normal rendition
    char bold[sequence_size] = {};
    char blink[sequence_size] = {};
    char underline[sequence_size] = {};        // smul
    char reverse[sequence_size] = {};          // rev
    char foreground[16][sequence_size] = {};   // setaf 0-15
    char background[16][sequence_size] = {};   // setab 0-15
    char hide_cursor[sequence_size] = {};      // civis
    char normal_cursor[sequence_size] = {};    // cnorm
    char visible_cursor[sequence_size] = {};   // cvvis: the block where there is no cursor style
    char block_shape[sequence_size] = {};      // Ss with style 1 (blinking block), when the terminal has it
    char underline_shape[sequence_size] = {};  // Ss with style 3 (blinking underline)
    char shape_reset[sequence_size] = {};      // Se
    // Motion without parameters; empty where the terminal has none. The line feed moves down
    // only: the binding keeps the terminal from adding a carriage return to it.
    char line_start[sequence_size] = {};  // cr
    char home[sequence_size] = {};        // home
    char down_one[sequence_size] = {};    // cud1
    char up_one[sequence_size] = {};      // cuu1
    char left_one[sequence_size] = {};    // cub1
    char right_one[sequence_size] = {};   // cuf1
    // Keeping the cursor's place and rendition, and going back to both; empty where the
    // terminal cannot.
    char cursor_keep[sequence_size] = {};  // sc
    char cursor_back[sequence_size] = {};  // rc
    // Motion with parameters, as the description writes them (empty where the terminal has
    // none), and what expands them: a 0-based row and column, or a count.
    char address[sequence_size] = {};    // cup: row, column
    char to_row[sequence_size] = {};     // vpa: row
    char to_column[sequence_size] = {};  // hpa: column
    char down[sequence_size] = {};       // cud: count
    char up[sequence_size] = {};         // cuu
    char left[sequence_size] = {};       // cub
    char right[sequence_size] = {};      // cuf
    // The expanded text lives until the next call.
    const char* (*expand)(const char* format, int first, int second) = nullptr;
    // A glyph in the last column moves the cursor to the next row at once (automatic margins
    // without the newline glitch), so one in the bottom-right cell scrolls the screen: that
    // cell is left alone.
    bool last_cell_scrolls = false;
};

// A place on the terminal; known false where there is none.
struct TerminalPlace {
    bool known = false;
    int row = 0;
    int column = 0;
};

struct TerminalShadow {
    bool known = false;      // false: the next picture is drawn whole, and nothing below is known
    TerminalCell pen = {};   // the rendition of the next glyph; its colours 255 for the terminal's
    bool pen_known = false;  // default ones
    // Where the terminal's cursor stands, -1 unknown; after a glyph in the last column the row
    // is known and the column not (a carriage return makes it 0).
    int cursor_row = 0;
    int cursor_column = 0;
    int cursor_look = 0;         // a TerminalCursorLook; -1 unknown
    bool shape_changed = false;  // a cursor style other than the terminal's own is showing
    // The place and rendition the terminal holds from the writer's last save (sc).
    TerminalPlace kept;
    TerminalCell kept_pen = {};
    // Where the last change below the cursor's row began.
    TerminalPlace below;
    TerminalPicture shown;
};

// Room for a whole 80x25 picture and its border in the worst case, so that it goes out in one
// write; larger terminals flush as the buffer fills.
constexpr int terminal_output_size = 1 << 17;

struct TerminalOutput {
    bool to_fd = false;  // flushing writes to fd; else the bytes stay for the caller
    int fd = 0;
    int length = 0;
    char bytes[terminal_output_size] = {};
};

// Forget what the terminal shows, so the next picture is sent whole.
void terminal_shadow_forget(TerminalShadow& shadow);

// Appends what turns the terminal from shadow into picture, and makes shadow the picture.
void terminal_write_changes(const TerminalSequences& sequences, const TerminalPicture& picture,
                            TerminalShadow& shadow, TerminalOutput& out);

// The same where the caller knows that only rows first_row to end_row - 1 can differ from the
// shadow, so that the others are not compared; a shadow that knows nothing is drawn whole.
void terminal_write_rows(const TerminalSequences& sequences, const TerminalPicture& picture,
                         TerminalShadow& shadow, TerminalOutput& out, int first_row, int end_row);

// Appends a terminfo string without its padding ("$<5>"): the output is written raw.
void terminal_append(TerminalOutput& out, const char* text);

// Writes out what was collected (all of it, across interrupted writes); keeps it without to_fd.
void terminal_flush(TerminalOutput& out);
