// "?" at the window number question: the picture's window files, listed a screen at a time.
#pragma once

// Shows the window files of picture (the picture name as given) by number, with their sizes,
// until a key; a further key turns each full page. The screen is put back afterwards. In quiet
// playback nothing is shown, but the same keys are taken.
void list_window_files(const char* picture);
