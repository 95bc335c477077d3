// The informational options: the usage text and the version, on standard output.
#include "converter/vestroke_info.h"

#include <cstdio>
#include <cstring>

#include "converter/picture_batch.h"

const char vestroke_synopsis[] =
    "Usage: vestroke [--utf8 | --png] PICTURE\n"
    "       vestroke [--utf8 | --png] --out-dir FOLDER PICTURE...\n"
    "       vestroke --help | --version\n";

namespace {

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
    "  --out-dir FOLDER\n"
    "               several pictures in one run, each into FOLDER as its name\n"
    "               without folder and extension, with .ans (--utf8: .txt, --png:\n"
    "               .png); a picture that fails is named on standard error and the\n"
    "               others go on\n"
    "  -h, --help   this text\n"
    "  --version    the version\n"
    "\n"
    "Examples:\n"
    "  vestroke demo.8d > demo.ans\n"
    "  vestroke --utf8 demo.8d > demo.txt && cat demo.txt\n"
    "  vestroke --png demo.8d > demo.png\n"
    "  vestroke --utf8 --out-dir converted pictures/*.8d\n"
    "\n"
    "Messages: on standard output without an option (as the DOS console showed them),\n"
    "on standard error with --utf8, --png and --out-dir.\n"
    "Exit status: 0 when every picture was converted, 1 otherwise.\n";

}  // namespace

bool print_vestroke_info(int argc, char** argv)
{
    if (argc < 2) return false;
    const char* option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(vestroke_synopsis, stdout);
        std::fputs(usage_text, stdout);
        return true;
    }
    if (std::strcmp(option, "--version") == 0) {
        std::printf("vestroke %s\n", TESSED_VERSION);
        return true;
    }
    return false;
}

bool known_vestroke_option(int argc, char** argv)
{
    if (argc < 2) return true;
    const char* option = argv[1];
    if (option[0] != '-' || option[1] == '\0' || std::strcmp(option, out_dir_option) == 0) return true;
    for (int i = 0; i < picture_form_count; i++)
        if (picture_forms[i].option && std::strcmp(option, picture_forms[i].option) == 0) return true;
    std::fprintf(stderr, "vestroke: unknown option %s (a picture named so: vestroke ./%s)\n%s", option,
                 option, vestroke_synopsis);
    return false;
}
