// The names a film's markers give the commands of a journal: an Alt or function key by its
// key and what it does ("Alt-J replace attributes", "F6 move box"), a run of typed characters
// by its text, a run of cursor keys as one.
#pragma once

#include <cstdint>

constexpr int command_name_size = 96;

// The name of the command whose first key is the journal's byte at position, read by the
// command loop, into name (UTF-8). Returns the position after the keys the name covers: a
// typed run or a run of cursor keys is named once, at its start.
uint32_t name_command(const uint8_t* journal, uint32_t length, uint32_t position,
                      char (&name)[command_name_size]);
