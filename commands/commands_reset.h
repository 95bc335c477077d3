// The commands' reset, one call for the state the command files keep between their calls.
#pragma once

// The modes' and the commands' own state as at program start.
void commands_reset();
