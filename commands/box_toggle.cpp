// Box mode on and off.
#include "commands/box_toggle.h"

#include "commands/box_tunes.h"
#include "commands/find_frame.h"
#include "session/box_region.h"
#include "session/sounds.h"

void toggle_box(bool snapshot)
{
    // A second F4 resets the box and plays the falling scale.
    if (box.box_mode) {
        box_reset();
        play_tune(box_off_tune);
        return;
    }
    // find_frame sets the box's bounds only when the walk closes, and box mode is switched on only
    // after that.
    if (find_frame(snapshot)) {
        box.box_mode = true;
        play_tune(box_on_tune);
    } else {
        beep();
    }
}
