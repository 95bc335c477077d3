// The current directory's file names, as DOS lists them: the platform's directory scan, so the
// core never reads a directory itself.
#pragma once

#include <cstdint>

constexpr int dos_file_name_size = 96;

struct DosFileEntry {
    char name[dos_file_name_size] = {};
    uint32_t size = 0;  // bytes
};

// The regular files of the current directory whose names begin with prefix (case-sensitive),
// in name order: the first capacity of them go into entries. Returns how many matched, which
// may be more than capacity; names too long for an entry are left out.
int dos_find_files(const char* prefix, DosFileEntry* entries, int capacity);
