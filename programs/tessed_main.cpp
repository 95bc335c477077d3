// tessed: the picture editor.
#include "editor/import_start.h"
#include "editor/program_info.h"
#include "editor/startup.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "term/terminal.h"

int main(int argc, char** argv)
{
    if (print_program_info(argc, argv)) return 0;
    ImportStart import;
    if (!take_speed_option(argc, argv) || !take_import_option(argc, argv, import) ||
        !known_option_only(argc, argv))
        return 1;
    end_options(argc, argv);
    pc_reset();
    dos_size_limit_fails_writes();
    if (import.file && !import_new_picture(import, argc, argv)) return 1;
    if (terminal_available()) terminal_start();
    start_editor(argc, argv);
}
