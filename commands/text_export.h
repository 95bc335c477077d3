// Alt-T: the characters of the box (the whole screen while box mode is off) saved as a plain
// text file: a line per row, every cell below 32 as a space, CR LF after each line, byte 26 at
// the end.
#pragma once

void save_text(int argc, char** argv);
