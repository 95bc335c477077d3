// DOS's character devices, opened by name like files: NUL takes every byte and keeps none; CON
// is the console, which here is the user's terminal, also while standard output is redirected.
#pragma once

// The name under which the null device opens.
extern const char* const dos_null_device;

// Writes count bytes to the console device; nothing when the program has no terminal.
void dos_console_device_write(const char* bytes, int count);

// Standard output goes straight to a terminal (it is not redirected to a file or a pipe).
bool dos_output_is_console();
// Standard error goes straight to a terminal, where progress can be shown.
bool dos_error_output_is_console();
