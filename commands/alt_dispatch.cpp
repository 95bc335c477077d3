// The Alt-key dispatcher and the two sounds.
#include "commands/alt_dispatch.h"

#include "editor/key_source.h"
#include "pc/pc.h"
#include "screen/services.h"

namespace {

using Command = void (*)(int argc, char** argv);

struct AltBinding {
    uint8_t scan;
    Command command;
};

// One row per Alt-letter key whose command exists.
constexpr AltBinding alt_bindings[] = {
    {0, nullptr},
};

}  // namespace

void alt_command(uint8_t scan, int argc, char** argv)
{
    in_alt_command = 1;
    for (const AltBinding& binding : alt_bindings)
        if (binding.scan == scan && binding.command) binding.command(argc, argv);
    in_alt_command = 0;
}

void beep()
{
    if (!quiet_playback) dos_console_write(7);
}

void bump()
{
    if (!quiet_playback) sound_wait(3, 1);
}
