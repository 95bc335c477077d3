// The terminal's description from the terminfo database, through ncurses' low-level interface
// (libtinfo): the only code that calls it.
#pragma once

#include "term/terminal_writer.h"

// Loads the description of the terminal name (nullptr: the one TERM names) for standard output.
// True when it is known and can address its cursor. keep: keep it loaded for the session;
// otherwise only looked at.
bool terminfo_load(const char* name, bool keep);

// A string capability of the loaded terminal, or null when it has none.
const char* terminfo_string(const char* name);

// A number capability of the loaded terminal, or -1.
int terminfo_number(const char* name);

// The sequences the writer sends, and the colours cells are drawn with: 16, 8, or 0 (none:
// the monochrome looks) where the terminal cannot set its colours.
void terminfo_sequences(TerminalSequences& sequences);
