// Alt-U: the shell. The picture waits in the screen buffer, with the cursor and the colours in
// the buffer's own, while the shell has the terminal.
#include "commands/dos_shell.h"

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"

namespace {

constexpr char shell_hint[] = "You are now in the shell - Type 'exit' when finished";

}  // namespace

void dos_shell(int, char**)
{
    if (!is_recording()) return;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    buf_set_cursor(row, column);
    const ColourState remembered = colours;
    buf_set_colours(remembered.foreground, remembered.background, remembered.border);
    save_screen(screen_buffer);

    set_colours(colour_light_grey, colour_black, colour_black);
    clear_screen();
    put_format("\n%s", shell_hint);
    dos_run_command(nullptr, shell_hint);

    show_screen_buffer();
    set_cursor(row, column);
    set_colours(remembered.foreground, remembered.background, remembered.border);
}
