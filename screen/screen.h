// The screen library, whole: include this where most of it is used.
#pragma once

#include "screen/cells.h"
#include "screen/colours.h"
#include "screen/frames.h"
#include "screen/screen_buffer.h"
#include "screen/screen_image.h"
#include "screen/services.h"
#include "screen/text_output.h"

// Every global of the library as at program start, for a fresh run (and each test).
void screen_reset();
