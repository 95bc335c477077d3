// F4: box mode on around the frame at the cursor, or off.
#pragma once

// With box mode on: off, the box the whole screen. Otherwise the frame search (on a fresh copy
// of the display when snapshot is true, else on what the screen buffer holds) and box mode on
// with the frame's inside as the box; a beep when there is no frame. The cursor stays.
void toggle_box(bool snapshot);
