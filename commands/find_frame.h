// The frame search: the frame of the current line style around the cursor, whose inside
// becomes the box.
#pragma once

// Walks from the cursor left to the first vertical line, up it to an upper-left corner, then
// right, down, left and up again around the frame, reading the screen buffer (copied from the
// display first when snapshot is true). At every cell a corner counts before a line, so a
// junction ends a side: inside a frame divided by lines the compartment around the cursor is
// found. True when the walk closed: the box then holds the frame's inside; else the box is
// unchanged.
bool find_frame(bool snapshot);
