// The error bell and the edge tick.
#include "session/sounds.h"

#include "pc/pc.h"
#include "screen/services.h"
#include "session/key_source.h"

void beep()
{
    if (!is_quiet_playback()) dos_console_write(7);
}

void bump()
{
    if (!is_quiet_playback()) sound_wait(3, 1);
}
