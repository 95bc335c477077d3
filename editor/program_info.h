// The informational options of tessed: --help (-h) and --version.
#pragma once

// Prints the usage text or the version when argv[1] asks for one; true when it did.
bool print_program_info(int argc, char** argv);
