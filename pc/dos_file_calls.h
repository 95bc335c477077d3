// The system calls through which the DOS file services create, open and write files. Tests put
// their own in place to act out a failed create, a short write, a full disk or a file grown
// past its limit; pc_reset puts the system's own back.
#pragma once

#include <sys/types.h>

struct DosFileCalls {
    int (*open)(const char* file_name, int flags, mode_t mode);
    ssize_t (*write)(int handle, const void* bytes, size_t count);
};

extern DosFileCalls dos_file_calls;

void dos_file_calls_reset();
