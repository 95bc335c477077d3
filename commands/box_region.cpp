// The box.
#include "commands/box_region.h"

BoxRegion box;

void box_reset() { box = BoxRegion{}; }
