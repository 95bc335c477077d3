// F6 and F8: the box with its frame moved, or a copy of it moved, with the cursor keys.
#pragma once

// Move mode (move true, ended by F6) or copy mode (false, ended by F8). Each arrow moves the
// box and its frame ring one cell, the cursor along with it; the cells it uncovers show the
// picture as the mode began, with blanks where a moved box started. A beep with box mode off.
void move_box(bool move);

// The move mode's state as at program start.
void box_move_reset();
