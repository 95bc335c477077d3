// The terminal binding: the virtual PC shown in, and fed from, a real terminal, through its
// terminfo description.
#pragma once

// True when standard input and output are both terminals of a type the binding can drive.
bool terminal_available();
// Standard input and output are terminals, but TERM names no type the binding can drive.
bool terminal_type_unknown();

// Take over the terminal and install the binding: adapter from the terminal's colours, display
// memory drawn at the top-left, keys decoded into PC keys, the terminal restored on every way
// out (exit, SIGTERM, SIGHUP, crash signals).
void terminal_start();

// The binding's state as at program start: the terminal given back if the binding holds it, and
// what it noted (a half-read key, a hang-up, signals that came) forgotten. Each start begins so.
void terminal_reset();
