// Alt-U: the user's shell in the real terminal, and back to the picture, the cursor and the
// colours as they were. Nothing in playback: the keys typed in the shell are not journalled.
#pragma once

void dos_shell(int argc, char** argv);
