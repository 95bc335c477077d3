// The informational options of vestroke: --help (-h) and --version.
#pragma once

// The command lines, as the help text and the message of a missing picture name show them.
extern const char vestroke_synopsis[];

// Prints the usage text or the version on standard output when argv[1] asks for one; true when
// it did.
bool print_vestroke_info(int argc, char** argv);

// False, with a message on standard error, when the command line cannot be served: an argument
// in front of the name reads like an option (it begins with "-") but is none of vestroke's (a
// mistyped option is not taken for a file), or the options do not go together.
bool known_vestroke_option(int argc, char** argv);
