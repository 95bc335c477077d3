// The Alt-key dispatcher and the two sounds.
#include "commands/alt_dispatch.h"

#include "commands/choose_colours.h"
#include "commands/exit_editor.h"
#include "commands/picture_save.h"
#include "editor/key_source.h"
#include "pc/pc.h"
#include "screen/services.h"

namespace {

using Command = void (*)(int argc, char** argv);

struct AltBinding {
    uint8_t scan;
    Command command;
};

// One row per Alt-letter key whose command exists; the other letters do nothing.
constexpr AltBinding alt_bindings[] = {
    {46, choose_colours},  // Alt-C
    {31, save_picture},    // Alt-S
    {45, exit_editor},     // Alt-X
};

}  // namespace

void alt_command(uint8_t scan, int argc, char** argv)
{
    in_alt_command = 1;
    for (const AltBinding& binding : alt_bindings)
        if (binding.scan == scan) binding.command(argc, argv);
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
