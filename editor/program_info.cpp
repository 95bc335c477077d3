// The informational options: the usage text and the version, on standard output.
#include "editor/program_info.h"

#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "session/key_source.h"

namespace {

// Printed before the usage text for --help, and on its own after an unknown option.
const char synopsis[] =
    "Usage: tessed [--speed N] NAME [/P | /N]\n"
    "       tessed [--speed N] -- NAME [/P | /N]   (a NAME that begins with \"-\")\n"
    "       tessed [--speed N] --replay-to FILM NAME\n"
    "       tessed --import FILE [--from-row N] [--width W] NAME\n"
    "       tessed --help | --version\n";

const char usage_text[] =
    "\n"
    "A full-screen designer for 80x25 text-mode pictures.\n"
    "\n"
    "  NAME      the picture's name, without extension (no \".\" in it)\n"
    "  /P        replay the journal NAME.8j over its starting picture NAME.8db,\n"
    "            key by key at a watchable pace; + and - double and halve it,\n"
    "            ESC between commands interrupts it\n"
    "  /N        replay the journal without drawing; the editor ends at its end\n"
    "  --speed N the pace of /P: N keys a second (50 unless given; 0: as fast as\n"
    "            the machine goes)\n"
    "  --replay-to FILM  make a film of the journal's replay, without a terminal,\n"
    "            its keys shown at the pace of --speed (at least 1); no file but FILM\n"
    "            changes. The form follows FILM's extension:\n"
    "              .cast  asciicast, played by: asciinema play FILM\n"
    "                     (or the asciinema player on a web page)\n"
    "              .ans   ANSImation with a SAUCE record, for ANSI art viewers\n"
    "              .gif   animated GIF of 640x400 pixels, for any browser or\n"
    "                     image viewer\n"
    "  --import FILE\n"
    "            make the new picture NAME.8d from FILE, one of the art scene's\n"
    "            files (ANSI in code page 437 or UTF-8, .asc/.nfo text, PCBoard,\n"
    "            BIN, XBin, ADF, IDF), then edit it; an existing NAME.8d is never\n"
    "            overwritten. Art taller than 25 rows gives rows N+1 to N+25 with\n"
    "            --from-row N; --width W sets a missing or wrong width. What the\n"
    "            picture cannot hold is said on standard error (vestroke --help)\n"
    "\n"
    "Files of the picture NAME, in the current directory:\n"
    "  NAME.8d   the picture (created blank when new; saved with Alt-S)\n"
    "  NAME.8j   the journal: every key of the editing run\n"
    "  NAME.8db  the picture the journal's playback starts from\n"
    "  NAME.wN   window files 0-99 (Alt-Q saves one, Alt-V restores it)\n"
    "\n"
    "Help screens helpscrn, helpscr2, attrscrn and charscrn: read from the current\n"
    "directory, else from the program's own help folder.\n"
    "\n"
    "In the editor: F1 for help, F10 for the Alt-key commands, Alt-X to exit.\n"
    "  Alt-Backspace, Alt-minus\n"
    "                         undo one step, back to the journal's first key\n"
    "  Alt-=                  redo one undone step; the journal always replays to\n"
    "                         the picture shown, and files that Alt-S, Alt-Q and\n"
    "                         Alt-T wrote stay on disk when their step is undone\n"
    "  Alt-O                  lays a file over the picture; one of the art scene's\n"
    "                         files (a SAUCE record, or .ans .asc .nfo .bin .xb\n"
    "                         .adf .idf .pcb) as the picture it shows\n"
    "  Alt-1 .. Alt-9, Alt-0  stand for F1 .. F9, F10 (where the terminal keeps the\n"
    "                         function keys for itself); Alt must send ESC\n"
    "  Shift + arrows         the keypad digits 8 4 6 2 (Shift + Home, PgUp, End,\n"
    "                         PgDn: 7 9 1 3): they shrink the box in F7 mode and\n"
    "                         move without a trail in paint and draw mode (Alt-P)\n"
    "\n"
    "Every key, its command and the files: man tessed\n";

}  // namespace

namespace {

// The option's value at argv[i + 1], or nullptr when argv[i] is not the option; both are taken
// out of the command line. Options end at "--".
const char* take_option(int& argc, char** argv, int i, const char* option)
{
    // When the option is the last argument, its value is "" and only the option is taken out.
    // Callers treat "" as a missing value. The shift moves the closing null pointer down as well.
    if (std::strcmp(argv[i], option) != 0) return nullptr;
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    const int taken = i + 1 < argc ? 2 : 1;
    for (int j = i; j + taken <= argc; j++) argv[j] = argv[j + taken];
    argc -= taken;
    return value;
}

}  // namespace

bool take_speed_option(int& argc, char** argv)
{
    // Every --speed before "--" is taken out of the line, and the last one sets the pace.
    // Afterwards i is lowered, so the argument that moved into place i is checked too.
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--") == 0) break;
        const char* value = take_option(argc, argv, i, "--speed");
        if (!value) continue;
        uint32_t pace = 0;
        // An empty value is no number.
        bool number = *value != '\0';
        for (const char* c = value; number && *c != '\0'; c++) {
            // The limit is checked before each digit is added, so once pace passes fastest_pace
            // the next digit ends the loop. pace never grows more than one digit past the limit,
            // and it cannot overflow. A character that is not a digit also ends the loop, and the
            // garbage digit it adds is refused below.
            number = *c >= '0' && *c <= '9' && pace <= fastest_pace;
            pace = pace * 10 + static_cast<uint32_t>(*c - '0');
        }
        // This also refuses a number whose final digit first took it past fastest_pace.
        if (!number || pace > fastest_pace) {
            std::fprintf(
                stderr, "tessed: --speed takes a number of keys a second, 0 to %u (0: as fast as possible)\n",
                fastest_pace);
            return false;
        }
        // The last valid --speed wins, since each one overwrites the pace.
        key_source.playback_pace = pace;
        i--;
    }
    return true;
}

bool take_replay_option(int& argc, char** argv, const char*& film)
{
    // film stays nullptr unless some --replay-to is found. With several of them, the last sets
    // film.
    film = nullptr;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--") == 0) break;
        const char* value = take_option(argc, argv, i, "--replay-to");
        if (!value) continue;
        // The value is "" both when FILM was given as "" and when --replay-to was the last
        // argument.
        if (*value == '\0') {
            std::fprintf(stderr, "tessed: --replay-to takes the film's file name (.cast, .ans or .gif)\n");
            return false;
        }
        film = value;
        i--;
    }
    return true;
}

bool print_program_info(int argc, char** argv)
{
    // Only the first argument is looked at, so --help further along the line prints nothing here.
    if (argc < 2) return false;
    const char* option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(synopsis, stdout);
        std::fputs(usage_text, stdout);
        return true;
    }
    if (std::strcmp(option, "--version") == 0) {
        std::printf("tessed %s\n", TESSED_VERSION);
        return true;
    }
    return false;
}

bool known_option_only(int argc, char** argv)
{
    // Passes when there is no argument, or the first one does not begin with '-', is "-" alone, or
    // is "--". For example, "-x" is refused and the synopsis follows the message.
    if (argc < 2 || argv[1][0] != '-' || argv[1][1] == '\0' || std::strcmp(argv[1], "--") == 0) return true;
    std::fprintf(stderr, "tessed: unknown option %s (a picture named so follows --)\n%s", argv[1], synopsis);
    return false;
}

void end_options(int& argc, char** argv)
{
    // Only a "--" in the first place is taken out. One that comes later stays in the line.
    if (argc < 2 || std::strcmp(argv[1], "--") != 0) return;
    // The list's closing null pointer moves down with the rest.
    for (int i = 1; i < argc; i++) argv[i] = argv[i + 1];
    // The loop copied argv[argc], so the list still ends with a null pointer at the new argc.
    argc--;
}
