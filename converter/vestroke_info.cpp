// The informational options: the usage text and the version, on standard output.
#include "converter/vestroke_info.h"

#include <cstdio>
#include <cstring>

#include "converter/vestroke_options.h"

// Shared by --help, by the option parser's refusals and by run_vestroke after a missing name; its
// lines follow parse_vestroke_options' rules, which is why --title is absent from the --out-dir
// line: the parser refuses that pair.
const char vestroke_synopsis[] =
    "Usage: vestroke [--utf8 | --png [--ice]] PICTURE\n"
    "       vestroke [--bin | --xbin] [--ice] [--sauce] [--title T] [--author A]\n"
    "                [--group G] PICTURE\n"
    "       vestroke [--utf8 | --png | --bin | --xbin] [--ice] [--sauce] [--author A]\n"
    "                [--group G] --out-dir FOLDER PICTURE...\n"
    "       vestroke --import [--from-row N] [--width W] ART > PICTURE\n"
    "       vestroke --help | --version\n";

namespace {

// Printed after the synopsis by --help. It describes what the converters and the parser do, and
// the extensions it names for --out-dir are those of form_options, so a change there belongs here
// too.
const char usage_text[] =
    "\n"
    "Converts a picture file of tessed (NAME.8d, 4000 or 4003 bytes) and writes it to\n"
    "standard output. The title line goes to the terminal, never into the output.\n"
    "\n"
    "  (no option)  ANSI art for a DOS console: code page 437 characters with colour\n"
    "               sequences and no line ends (the console wraps at 80 columns);\n"
    "               characters 8, 9, 10, 13, 26 and 27 become spaces. To look at it\n"
    "               in a UTF-8 terminal of exactly 80 columns:\n"
    "                 iconv -f CP437 -t UTF-8 NAME.ans\n"
    "  --utf8       the same picture for today's terminals: every character as its\n"
    "               code page 437 glyph in UTF-8, the same colours, each row of 80\n"
    "               cells ending in a reset and a line end; shows right with cat in a\n"
    "               UTF-8 terminal of any width from 80 columns\n"
    "  --png        a PNG image of the picture as the editor shows it: 640x400, the\n"
    "               8x16 PC font, the 16 PC colours, blinking cells drawn steady;\n"
    "               written to a file or a pipe, never into the terminal\n"
    "  --bin        the 4000 bytes of the cells: the art scene's BIN, 80 columns\n"
    "  --xbin       an 80x25 XBin (no palette or font), compressed where that is\n"
    "               smaller\n"
    "  --ice        the blink bit means a bright background (iCE colours): drawn so\n"
    "               by --png and --utf8 (backgrounds 100-107), kept in XBin's\n"
    "               NonBlink flag and in SAUCE's iCE flag\n"
    "  --sauce, --title T, --author A, --group G\n"
    "               a SAUCE record after the DOS stream, --bin or --xbin (a SUB\n"
    "               byte, then 128 bytes): the texts (at most 35, 20 and 20\n"
    "               code page 437 characters), the date, size, kind, 80x25, the\n"
    "               flags and the font \"IBM VGA\"; without them none is written\n"
    "  --import     read ART, one of the art scene's files, and write the picture\n"
    "               it shows (4003 bytes, the colours 7, 0, 0): ANSI in code page\n"
    "               437 (.ans) as a DOS console shows it, ANSI in UTF-8 as a\n"
    "               terminal shows it, text (.asc, .nfo), PCBoard (.pcb), BIN,\n"
    "               XBin (.xb), ADF, IDF. The format comes from the SAUCE record,\n"
    "               else the extension, else the content. Rows N+1 to N+25 with\n"
    "               --from-row N (0 unless given); --width W sets an ANSI, text or\n"
    "               BIN width that is missing or wrong. Standard error says what\n"
    "               the picture cannot hold: more rows, columns past 80, colours\n"
    "               beyond the 16, iCE colours, a font of its own\n"
    "  --out-dir FOLDER\n"
    "               several pictures in one run, each into FOLDER as its name\n"
    "               without folder and extension, with .ans (--utf8: .txt, --png:\n"
    "               .png, --bin: .bin, --xbin: .xb); a picture that fails is named\n"
    "               on standard error and the others go on. Not with --import, nor\n"
    "               --title (one picture's); --sauce, --author and --group give each\n"
    "               file its record\n"
    "  -h, --help   this text\n"
    "  --version    the version\n"
    "\n"
    "Examples:\n"
    "  vestroke demo.8d > demo.ans\n"
    "  vestroke --utf8 demo.8d > demo.txt && cat demo.txt\n"
    "  vestroke --png demo.8d > demo.png\n"
    "  vestroke --bin --title \"Demo\" --author \"Ann\" demo.8d > demo.bin\n"
    "  vestroke --xbin --ice demo.8d > demo.xb\n"
    "  vestroke --utf8 --out-dir converted pictures/*.8d\n"
    "  vestroke --import art.ans > art.8d           ANSI art, code page 437 or UTF-8\n"
    "  vestroke --import --from-row 25 tall.ans > part2.8d\n"
    "  vestroke --import notes.nfo > notes.8d        text (.asc, .nfo)\n"
    "  vestroke --import menu.pcb > menu.8d          PCBoard's @X colours\n"
    "  vestroke --import --width 80 screen.bin > screen.8d\n"
    "  vestroke --import logo.xb > logo.8d           XBin\n"
    "  vestroke --import logo.adf > logo.8d          ADF\n"
    "  vestroke --import logo.idf > logo.8d          IDF\n"
    "\n"
    "Messages: on standard output without an option (as the DOS console showed them),\n"
    "on standard error with every option.\n"
    "Exit status: 0 when every picture was converted, 1 otherwise.\n";

}  // namespace

bool print_vestroke_info(int argc, char** argv)
{
    // Only argv[1] is looked at: "vestroke --png --help" is no request for help and goes on to the
    // parser, which refuses --help there as an unknown option.
    if (argc < 2) return false;
    const char* option = argv[1];
    // -h is accepted besides --help; both texts go out with fputs before vestroke_main makes
    // standard output unbuffered, and vestroke_main flushes them and returns 1 if the write
    // failed.
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(vestroke_synopsis, stdout);
        std::fputs(usage_text, stdout);
        return true;
    }
    if (std::strcmp(option, "--version") == 0) {
        // The version is the TESSED_VERSION macro, printed as a string after the program's name.
        std::printf("vestroke %s\n", TESSED_VERSION);
        return true;
    }
    // Any other first argument, an unknown option too, is left to the parser.
    return false;
}

// The same parse as run_vestroke's but with report set, so a refused line gets its one message and
// the synopsis on standard error; the options it fills are thrown away.
bool known_vestroke_option(int argc, char** argv)
{
    VestrokeOptions options;
    return parse_vestroke_options(argc, argv, options, true);
}
