// Alt-F and Alt-H: text on the screen found or replaced, by the cells' characters only.
#pragma once

// Alt-F: the cursor to the next occurrence of a typed string after it, or the bell.
void find_string(int argc, char** argv);
// Alt-H: every occurrence of one typed string replaced by another, row by row inside the box.
void replace_string(int argc, char** argv);
