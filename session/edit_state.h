// The editing state as one record: everything a key of the command loop can change and a later
// key can see. Undo keeps it at the ends of steps and puts it back whole.
#pragma once

#include <cstdint>

#include "pc/pc.h"
#include "screen/colours.h"
#include "screen/frames.h"
#include "screen/screen_image.h"
#include "session/box_region.h"

struct EditState {
    ScreenImage display;  // the picture: display memory
    ScreenImage buffer;   // the screen buffer, the commands' working copy
    ColourState colours;  // with the border
    ColourState buffer_colours;
    uint8_t buffer_row = 0;
    uint8_t buffer_column = 0;
    // Every byte starts zero (a state holds values only once captured), so that the undo history's
    // thousands of them take no room in the program file.
    PcCursor cursor{.start_line = 0, .end_line = 0};  // the shape follows insert_mode at the next key
    bool insert_mode = false;
    BoxRegion box{.top = 0, .left = 0, .bottom = 0, .right = 0};
    FrameChars frame_chars = {};
    uint8_t double_line = 0;
};

void capture_edit_state(EditState& state);
void restore_edit_state(const EditState& state);

// The picture the state shows (cells, colours and border) is the one on the screen now.
bool picture_unchanged(const EditState& state);
// The same editing state, the cursor's shape aside (it follows the mode at the next key).
bool same_edit_state(const EditState& a, const EditState& b);
