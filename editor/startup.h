// Start-up: the display check, the picture loaded or created, the journal opened for recording
// or playback, then the command loop.
#pragma once

constexpr int picture_name_size = 77;  // 76 characters, so that name + ".8j" fits the journal name

// The picture name as given on the command line, for the status report.
extern char picture_name[picture_name_size];

[[noreturn]] void start_editor(int argc, char** argv);

// Every global of the editor and its commands as at program start (the screen library and the
// virtual PC have their own resets).
void editor_reset();
