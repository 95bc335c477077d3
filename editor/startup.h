// Start-up: the display check, the picture loaded or created, the journal opened for recording
// or playback, then the command loop.
#pragma once

[[noreturn]] void start_editor(int argc, char** argv);

// Every global of the editor and its commands as at program start (the screen library and the
// virtual PC have their own resets).
void editor_reset();
