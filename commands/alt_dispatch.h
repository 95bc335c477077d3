// The Alt-key dispatcher: one command per Alt-letter scan code, run with in_alt_command set.
#pragma once

#include <cstdint>

void alt_command(uint8_t scan, int argc, char** argv);
