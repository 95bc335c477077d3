// tessed: the picture editor.
#include <cstdio>
#include <cstdlib>

#include "editor/import_start.h"
#include "editor/program_info.h"
#include "editor/startup.h"
#include "pc/dos_files.h"
#include "pc/pc.h"
#include "replay/replay_export.h"
#include "session/key_source.h"
#include "session/session_reset.h"
#include "term/terminal.h"

int main(int argc, char** argv)
{
    if (print_program_info(argc, argv)) return 0;
    // The session's records start all zero; the reset gives them the start state the options then
    // change.
    session_reset();
    const char* film = nullptr;
    ImportStart import;
    if (!take_speed_option(argc, argv) || !take_replay_option(argc, argv, film) ||
        !take_import_option(argc, argv, import) || !known_option_only(argc, argv))
        return 1;
    if (film && import.file) {
        std::fputs("tessed: --replay-to films a journal and --import makes a new picture: give one\n",
                   stderr);
        return 1;
    }
    end_options(argc, argv);
    pc_reset();
    dos_size_limit_fails_writes();
    // A film is made without a terminal, whatever standard input and output are.
    if (film) replay_to(film, argc, argv, key_source.playback_pace);
    if (import.file && !import_new_picture(import, argc, argv)) return 1;
    if (terminal_available())
        terminal_start();
    else if (terminal_type_unknown())
        pc_note_unknown_terminal(std::getenv("TERM"));
    start_editor(argc, argv);
}
