// The editing state for the status line.
#include "session/status_line.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/undo_history.h"

void publish_status()
{
    PcStatus status;
    status.insert = insert_mode;
    status.box_mode = box.box_mode;
    status.box_top = box.top;
    status.box_left = box.left;
    status.box_bottom = box.bottom;
    status.box_right = box.right;
    status.double_line = double_line != 0;
    status.attribute = colours.attribute;
    status.history = undo_history.active;
    status.undo_steps = undo_steps();
    status.redo_steps = redo_steps();
    pc_publish_editing_status(status);
}
