// The picture name as given on the command line: every file of an editing run is named after it.
#pragma once

constexpr int picture_name_size = 77;  // 76 characters, so that name + ".8j" fits the journal name

extern char picture_name[picture_name_size];

// The picture name followed by extension, into name; false when it does not fit.
bool picture_file_name(char* name, int size, const char* extension);
