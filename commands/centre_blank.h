// Alt-K and Alt-L: two commands without questions.
#pragma once

// Alt-K: the text of the cursor row centred between the box's left and right columns.
void centre_line(int argc, char** argv);
// Alt-L: every character 0 in the box made a space, which the blank tests recognise.
void blank_nuls(int argc, char** argv);
