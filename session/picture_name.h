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

// A file name answered at a prompt (Alt-S, Alt-T, Alt-O), into name. In record mode it is the
// answer as typed. In playback it comes from the journal, which anyone may have made and which
// must not reach the user's other files: it must then be a bare name, with no "/" and no
// leading ".", and it names a file in the picture's own folder. False when it is refused (or
// does not fit), whatever the files on the disk, so a refusal replays the same way every time.
bool answered_file_name(const char* answer, char* name, int size);

// In playback, a file named by the journal is not reached through a symbolic link either.
bool answered_file_links_refused();
