// The status line: the terminal's bottom row, where the terminal has rows below the picture,
// shows the editor's state as it published it. First the picture's cursor and the current
// attribute, in that attribute's colours as its sample (the cells that change as keys are
// typed, at the row's start and in the typing's own colours, so that a key costs few bytes);
// then, in the terminal's own colours, the run mode (with the playback's progress and pace),
// what the keys go to (a mode, a prompt, a help screen), insert mode, the box, the line style,
// the 16 colours with the current foreground and background marked, and the last message for
// a while, else the help key. It never enters display memory.
#pragma once

#include "pc/pc.h"
#include "term/terminal_picture.h"

// The hint at the status line's right end.
constexpr const char* status_help_hint = "F1 or Alt-1 help";

// Writes the status line into the picture's last row when the picture has rows below the 80x25
// picture and the editor publishes its state; leaves the picture as it is otherwise. now_us:
// the time of day, which the message's age is counted by.
void terminal_status_compose(const PcStatus& status, const PcPace& pace, int colours, uint64_t now_us,
                             TerminalPicture& picture);

// Microseconds from now_us until the message of status runs out; -1 when none is shown.
int64_t terminal_status_message_wait_us(const PcStatus& status, uint64_t now_us);
