// Alt-X: after a reminder and a Y, the journal closed and the program ended. In playback a
// recorded exit is replayed as a cancelled one.
#pragma once

void exit_editor(int argc, char** argv);
