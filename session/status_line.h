// The editing state shown on the status line below the picture, where the terminal has room
// for one: published to the platform layer, whose terminal binding draws it.
#pragma once

// Insert mode, the box, the line style and the current attribute, as they stand now (the key
// source keeps the mode and the playback's progress there itself).
void publish_status();
