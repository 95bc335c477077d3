// The command loop: takes each key from the key source and types it into the picture or hands
// it to the handler the key tables name.
#pragma once

[[noreturn]] void command_loop(int argc, char** argv);
