// tessed: the picture editor.
#include <cstdlib>

#include "editor/program_info.h"
#include "editor/startup.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "term/terminal.h"

int main(int argc, char** argv)
{
    if (print_program_info(argc, argv)) return 0;
    if (!take_speed_option(argc, argv) || !known_option_only(argc, argv)) return 1;
    end_options(argc, argv);
    pc_reset();
    dos_size_limit_fails_writes();
    if (terminal_available())
        terminal_start();
    else if (terminal_type_unknown())
        pc_note_unknown_terminal(std::getenv("TERM"));
    start_editor(argc, argv);
}
