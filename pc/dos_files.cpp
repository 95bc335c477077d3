// Whole-file writes through a temporary file and a rename.
#include "pc/dos_files.h"

#include <cstdio>
#include <string>

#include <unistd.h>

WriteResult dos_write_whole_file(const char* file_name, const uint8_t* bytes, uint32_t count)
{
    // The temporary name sits beside the target, so the rename never crosses a file system.
    const std::string temporary = std::string(file_name) + ".tmp" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return write_cannot_create;
    bool written = std::fwrite(bytes, 1, count, file) == count;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), file_name) != 0) {
        std::remove(temporary.c_str());
        return write_failed;
    }
    return write_done;
}
