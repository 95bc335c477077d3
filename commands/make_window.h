// Alt-W and Alt-Y: a frame laid out with the cursor, from the cursor as its upper-left corner
// to where Enter is pressed as its lower-right one.
#pragma once

// Alt-W: draws the frame, in the current line style and colours, into the picture; box mode
// is off afterwards (F4 inside the frame makes its inside the box). ESC cancels. With the
// cursor on the box's bottom row or right column there is no room: box mode just goes off.
void make_window(int argc, char** argv);
// Alt-Y: the frame's inside becomes the box, box mode on, and the frame goes again, so the
// picture is unchanged and the cursor stands in the box's first cell. ESC cancels. Refused
// with a beep while box mode is on or with the cursor on the box's bottom row or right column.
void temp_window(int argc, char** argv);

// The corner question's state as at program start.
void make_window_reset();
