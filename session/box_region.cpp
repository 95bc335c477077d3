// The box.
#include "session/box_region.h"

// Read by the editing keys on every move and reset by box_reset.
BoxRegion box;

void box_reset() { box = BoxRegion{}; }

bool box_has_cells() { return box.top <= box.bottom && box.left <= box.right; }
