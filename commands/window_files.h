// Alt-Q and Alt-V: the box kept in a numbered window file, and a window file laid onto the
// picture at the cursor.
#pragma once

// Alt-Q: writes the box's cells to the window file of the number asked for (box mode must be
// on), after asking whether to overwrite one that exists. A file that cannot be written whole
// says "Can't open file" and leaves the old one as it was.
void save_window(int argc, char** argv);
// Alt-V: lays the window file of the number asked for with its first cell at the cursor, when
// it fits between the cursor and the box's lower-right corner; else reports both sizes.
void restore_window(int argc, char** argv);
