// Alt-Z: the box (the window) or, with box mode off, the whole screen blanked after a question.
#pragma once

// Every cell of the box becomes a space in the current attribute once the answer begins with
// Y; an empty answer or N leaves everything as it was, any other answer asks again. A frame
// around the box stays. The cursor ends in the box's first cell.
void clear_box(int argc, char** argv);
