// Help screens (being built): takes the dismissing key.
#include "editor/help_screens.h"

#include "editor/key_source.h"

void show_help_screen(const char*)
{
    if (next_key() == 0) next_key();
}
