// The commands' reset.
#include "commands/commands_reset.h"

#include "commands/box_grow.h"
#include "commands/box_move.h"
#include "commands/make_window.h"
#include "commands/paint_draw.h"

// One call resets the state kept between calls by the grow, move, window and paint-draw commands.
void commands_reset()
{
    box_grow_reset();
    box_move_reset();
    make_window_reset();
    paint_draw_reset();
}
