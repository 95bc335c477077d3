// The two sounds every command uses.
#pragma once

// The error sound: the bell, unless in quiet playback.
void beep();
// The short tick of the box modes at an edge, unless in quiet playback.
void bump();
