// The status line: the terminal's bottom row, where the terminal has rows below the picture,
// shows the editor's state as it published it, in the terminal's own colours: the mode (with
// the playback's progress and pace), insert mode, the box, the line style, the cursor, the
// current attribute as a sample in its colours, and the help key. It never enters display
// memory.
#pragma once

#include "pc/pc.h"
#include "term/terminal_picture.h"

// The hint at the status line's right end.
constexpr const char* status_help_hint = "F1 or Alt-1 help";

// Writes the status line into the picture's last row when the picture has rows below the 80x25
// picture and the editor publishes its state; leaves the picture as it is otherwise.
void terminal_status_compose(const PcStatus& status, const PcPace& pace, const PcCursor& cursor, int colours,
                             TerminalPicture& picture);
