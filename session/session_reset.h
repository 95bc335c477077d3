// Every global of the editing session as at program start (the screen library and the virtual
// PC have their own resets).
#pragma once

void session_reset();
