// The command loop: takes each key from the key source and types it into the picture or hands
// it to the handler the key tables name.
#pragma once

[[noreturn]] void command_loop(int argc, char** argv);

// One pass of the loop: one key taken and acted on, with every key its command reads.
void command_pass(int argc, char** argv);

// The command loop is waiting for its next key: the key that comes next starts a command.
bool command_loop_asking();
