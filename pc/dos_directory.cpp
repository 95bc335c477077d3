// The directory scan.
#include "pc/dos_directory.h"

#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Puts found into its place among the count entries kept in name order; the last one drops
// out when all capacity places are taken.
void keep_in_order(const DosFileEntry& found, DosFileEntry* entries, int count, int capacity)
{
    int at = count < capacity ? count : capacity - 1;
    if (at < 0 || (count >= capacity && std::strcmp(found.name, entries[at].name) >= 0)) return;
    for (; at > 0 && std::strcmp(found.name, entries[at - 1].name) < 0; at--) entries[at] = entries[at - 1];
    entries[at] = found;
}

}  // namespace

int dos_find_files(const char* prefix, DosFileEntry* entries, int capacity)
{
    DIR* directory = opendir(".");
    if (!directory) return 0;
    const size_t prefix_length = std::strlen(prefix);
    int matched = 0;
    while (const dirent* entry = readdir(directory)) {
        const size_t length = std::strlen(entry->d_name);
        if (length >= sizeof DosFileEntry::name || std::strncmp(entry->d_name, prefix, prefix_length) != 0)
            continue;
        struct stat status = {};
        if (stat(entry->d_name, &status) != 0 || !S_ISREG(status.st_mode)) continue;
        DosFileEntry found;
        std::memcpy(found.name, entry->d_name, length + 1);
        found.size = static_cast<uint32_t>(status.st_size);
        keep_in_order(found, entries, matched, capacity);
        matched++;
    }
    closedir(directory);
    return matched;
}
