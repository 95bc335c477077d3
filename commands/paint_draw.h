// Alt-P: paint mode (the cursor's trail takes the current colours) and draw mode (it takes a
// chosen character, or with a box corner as that character, self-joining lines of its style),
// until Alt-P again.
#pragma once

void paint_draw(int argc, char** argv);

// Paint and draw mode's state as at program start.
void paint_draw_reset();
