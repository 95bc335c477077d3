// ANSI attribute output: the select-graphic-rendition sequences for a PC foreground and
// background, and the standard-output buffer they are written into.
//
// Data model. Everything bound for standard output gathers in one fixed AnsiOutput buffer, big
// enough for a whole converted picture, and leaves with ansi_flush in one write. Should more ever
// be written than the buffer holds (a message naming a very long argument), the buffer is written
// out when full and the bytes stay in order. A failed write is remembered until the next reset,
// so the program can end with a failure status.
#pragma once

#include <cstdint>
#include <cstdio>

#include "pc/pc.h"

// Longest output of one ansi_set_colours call: two 4-byte sequences, then ESC [ F F ; B B m.
constexpr int ansi_sequence_max = 16;
// Room for a whole converted picture: every cell a change of attribute and a bell with its
// space, then the closing sequences.
constexpr int ansi_output_capacity = pc_cells * (ansi_sequence_max + 2) + ansi_sequence_max;

struct AnsiOutput {
    std::FILE* stream = nullptr;  // where ansi_flush writes; nullptr is standard output
    int length = 0;               // bytes waiting in the buffer
    bool failed = false;          // a write since the last reset did not go through
    uint8_t bytes[ansi_output_capacity] = {};
};

extern AnsiOutput ansi_output;

// Empty buffer, no failure, writes going to stream (nullptr: standard output).
void ansi_output_reset(std::FILE* stream);
void ansi_put_byte(uint8_t byte);
void ansi_put_text(const char* text);
// Writes the waiting bytes with one write; false when this or any earlier write since the reset
// failed.
bool ansi_flush();

// Sets the border, then writes the sequences that select foreground (0-31: 8-15 bright, 16-23
// blinking, 24-31 both) on background (0-31, reduced to 0-7).
void ansi_set_colours(int foreground, int background, int border);

// The attribute whole, after a reset, for the terminals of today (nothing carries over from the
// cell before): ESC [ 0 ; 3f (9f when bright) ; 4b [; 5 when blinking] m.
constexpr int ansi_attribute_sequence_max = 12;
// Writes that sequence of an attribute byte to out (room for ansi_attribute_sequence_max bytes
// and a terminating zero) and returns its length.
int ansi_attribute_sequence(uint8_t attribute, char* out);
// The sequence that puts the terminal back to its own colours and no looks.
constexpr char ansi_normal[] = "\x1b[0m";

// Backspace, tab, line feed, carriage return, end of file and escape: an ANSI console acts on
// these instead of showing them, so a picture's cells that hold them go out as blanks.
bool ansi_console_acts_on(uint8_t character);
