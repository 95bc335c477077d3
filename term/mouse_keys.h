// Mouse reports to PC keys: a click or a drag becomes the keys that would have done the same,
// by what the editor does with its keys now (the activity it published), so that the editor
// and its journal only ever see keys.
//
// Data model. A MouseDrag remembers, between reports, whether the left button is down over the
// picture and the cell the keys sent so far have taken the cursor or the box to. Converting a
// report is a pure function of the report, the published status, the BIOS cursor and the drag.
//
//   command loop            a click: the fewest of Up, Down, Left, Right, Home, End, PgUp and
//                           PgDn that take the cursor there, wraps at the box's edges counted;
//                           in box mode a click outside the box does nothing
//   paint and draw          a click: the keypad digits (Shift with the arrows), which move
//                           without a trail; a drag: the arrows along the path, which paint
//                           or draw it (the path kept to the box)
//   F6, F7, F8              a drag: the arrows that move, grow or copy the box as far as the
//                           pointer went
//   Alt-W, Alt-Y corners,   a click: the fewest arrows that take the cursor there
//   Alt-M, Alt-N target
//
// Anything else (the right and middle buttons, the wheel, a click outside the picture or on
// the status line, a prompt or a help screen, a playback) gives no key.
#pragma once

#include "pc/pc.h"
#include "term/key_decoder.h"

struct MouseDrag {
    bool active = false;  // the left button went down over the picture in a mode that drags
    int row = 1;          // where the keys sent so far lead, 1-based
    int column = 1;
};

// The most keys one report can give: a path across the whole screen.
constexpr int mouse_keys_max = 2 * (pc_rows + pc_columns);

// Writes the keys for report to keys (room for mouse_keys_max) and returns how many.
int mouse_keys(const MouseReport& report, const PcStatus& status, const PcCursor& cursor, MouseDrag& drag,
               PcKey* keys);
