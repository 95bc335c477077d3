// The session's reset, one call for all of its records.
#include "session/session_reset.h"

#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_source.h"
#include "session/picture_name.h"
#include "session/prompt_input.h"
#include "session/undo_history.h"

void session_reset()
{
    key_source_reset();
    undo_history_reset();
    box_reset();
    prompt_variables_reset();
    insert_mode = false;
    picture_name[0] = '\0';
}
