// The command loop: takes each key from the key source and types it into the picture or hands
// it to the handler the key tables name.
#pragma once

extern bool insert_mode;

[[noreturn]] void command_loop(int argc, char** argv);

// F9: ask for the line style, 1 (single) or 2 (double).
void line_style_prompt();
