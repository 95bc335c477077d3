// The running program's folder, from the kernel's link to its file.
#include "pc/dos_program.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool dos_program_folder(char* folder, int size)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return false;
    const int length = std::snprintf(folder, static_cast<size_t>(size), "%s", program.parent_path().c_str());
    return length > 0 && length < size;
}
