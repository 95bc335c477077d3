// Scenes of one Alt command: the command run with keys typed one at a time as it waits for
// them, and what the display showed at each wait (a pause or a key read): the prompts and
// messages that are gone again by the time the command returns.
#pragma once

#include <cstdint>
#include <string>

// Runs the Alt command of scan (with the command line tessed pic) on keys written as journal
// bytes, 0 and a scan code making an extended key, each typed when the command waits for it.
// False when the keys ran out before the command returned.
bool press_alt(uint8_t scan, const std::string& keys);

// Installs the watch (the binding's present hook) and forgets what was seen so far.
void watch_waits();
// Some wait showed text at row, from column on; with attribute, in that attribute at its start.
bool shown_while_waiting(int row, const std::string& text, int column = 2);
bool shown_while_waiting(int row, const std::string& text, int column, uint8_t attribute);

// Extended keys as journal bytes.
std::string extended_key(uint8_t scan);
// A key n times over.
std::string repeated(const std::string& key, int n);
