// What DOS tells a program about itself.
#pragma once

// The folder that holds the running program's file, into folder (size bytes); false when it is
// unknown or does not fit.
bool dos_program_folder(char* folder, int size);
