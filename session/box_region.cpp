// The box.
#include "session/box_region.h"

BoxRegion box;

void box_reset() { box = BoxRegion{}; }
