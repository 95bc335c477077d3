// tessed: the picture editor.
#include "editor/program_info.h"
#include "editor/startup.h"
#include "pc/pc.h"
#include "term/terminal.h"

int main(int argc, char** argv)
{
    if (print_program_info(argc, argv)) return 0;
    if (!take_speed_option(argc, argv)) return 1;
    pc_reset();
    if (terminal_available()) terminal_start();
    start_editor(argc, argv);
}
