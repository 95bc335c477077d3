// The keys that show a screen wherever a key is read (the command loop, prompts, the modes of
// the box and paint commands): F1, F3, F5 and F10 the help pictures, F2 the status report.
#pragma once

#include <cstdint>

// Shows the screen of an extended key's scan code; false when the key shows none.
bool run_screen_key(uint8_t scan);
