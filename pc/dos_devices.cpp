// DOS's devices as Linux's: the null device and the controlling terminal.
#include "pc/dos_devices.h"

#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "pc/pc.h"

const char* const dos_null_device = "/dev/null";

void dos_console_device_write(const char* bytes, int count)
{
    std::FILE* terminal = std::fopen("/dev/tty", "r+b");
    if (!terminal) return;
    std::fwrite(bytes, 1, static_cast<size_t>(count), terminal);
    std::fclose(terminal);
}

bool dos_output_is_console() { return isatty(STDOUT_FILENO) == 1; }

void dos_refusal_text(const char* text)
{
    dos_console_text(text);
    if (dos_output_is_console() || isatty(STDERR_FILENO) != 1) return;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

bool dos_error_output_is_console() { return isatty(STDERR_FILENO) == 1; }
