// The picture name as given on the command line: every file of an editing run is named after it.
#pragma once

constexpr int picture_name_size = 77;  // 76 characters, so that name + ".8j" fits the journal name

extern char picture_name[picture_name_size];

// The picture name followed by extension, into name; false when it does not fit.
bool picture_file_name(char* name, int size, const char* extension);

// The length of name up to its extension: the first "." of its last part (after the last "/"),
// so that ./demo and ../pictures/demo are names without one; the whole length where it has none.
int name_base_length(const char* name);
// The name has an extension.
bool name_has_extension(const char* name);
