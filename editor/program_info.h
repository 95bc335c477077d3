// The informational options of tessed: --help (-h) and --version.
#pragma once

// Prints the usage text or the version when argv[1] asks for one; true when it did.
bool print_program_info(int argc, char** argv);

// A first argument "--" ends the options: it is taken out of the command line, so that the next
// argument is the picture's name even when it reads like an option (tessed -- --help).
void end_options(int& argc, char** argv);
