// Failures of the file services, acted out through the platform's file calls: a create that
// is refused, a write that stops short, a full disk, a file grown past its size limit.
#pragma once

#include <cstdint>
#include <string>

enum class FileFault {
    read,         // opening the file for reading is refused (no permission)
    create,       // opening the file for writing is refused (a directory the user cannot write)
    short_write,  // a write takes half of its bytes, and the next one finds the disk full
    disk_full,    // writes fail with ENOSPC
    too_big,      // writes fail with EFBIG
};

// While it lives, the files whose names contain name_part (every file when empty) meet fault;
// the write faults strike once after_bytes bytes in all have reached those files.
class FileFaults {
public:
    explicit FileFaults(FileFault fault, std::string name_part = "", uint32_t after_bytes = 0);
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // The fault ends (the disk has room again); the object stays harmless until it goes.
    static void lift();
};
