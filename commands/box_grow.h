// F7: the framed box grown with the cursor keys and shrunk with the digits 8, 2, 4 and 6 (the
// keypad arrows with Shift).
#pragma once

// Grow and shrink mode, ended by F7 (the frame stays) or ESC (the frame goes, showing what was
// under it when the mode began). The frame's corners and junctions travel with the side that
// moves; the cells inside that a step opens show the picture as the mode began. Box mode stays
// on with the box as it now is; the cursor ends in its first cell. A beep with box mode off.
void grow_box();

// The grow mode's state as at program start.
void box_grow_reset();
