// DOS's devices as Linux's: the null device and the controlling terminal.
#include "pc/dos_devices.h"

#include <cstdio>

#include <unistd.h>

const char* const dos_null_device = "/dev/null";

void dos_console_device_write(const char* bytes, int count)
{
    std::FILE* terminal = std::fopen("/dev/tty", "r+b");
    if (!terminal) return;
    std::fwrite(bytes, 1, static_cast<size_t>(count), terminal);
    std::fclose(terminal);
}

bool dos_output_is_console() { return isatty(STDOUT_FILENO) == 1; }

bool dos_error_output_is_console() { return isatty(STDERR_FILENO) == 1; }
