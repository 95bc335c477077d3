// Informational options (being built).
#include "editor/program_info.h"

bool print_program_info(int, char**) { return false; }
