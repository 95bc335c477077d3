// DOS file services beyond the standard streams: a file written whole or not at all.
#pragma once

#include <cstdint>

enum WriteResult { write_done, write_cannot_create, write_failed };

// Replaces the file named file_name by exactly count bytes. The bytes go to a temporary file
// beside the target, which replaces the target only when all of them were written; on failure
// the old file, if any, is left as it was.
WriteResult dos_write_whole_file(const char* file_name, const uint8_t* bytes, uint32_t count);
