// Any bytes as one of the art scene's files, imported under the name of every format (so each
// reader meets them, the SAUCE record's choice aside), then under a name without extension
// (the content decides); the first byte picks the first row and a width, as --from-row and
// --width would; the notes are composed each time.
#include <cstddef>
#include <cstdint>

#include "art/art_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    const char* const names[] = {"a.ans", "a.asc", "a.pcb", "a.bin", "a.xb", "a.adf", "a.idf", "art"};
    const uint8_t pick = size > 0 ? data[0] : 0;
    const ArtRequest requests[] = {{}, {pick % 64, pick / 64 * 40}};
    for (const char* name : names) {
        for (const ArtRequest& request : requests) {
            ArtImport art;
            ArtNotes notes;
            const ImportResult result = art_import(data, static_cast<uint32_t>(size), name, request, art);
            if (result == ImportResult::imported)
                art_import_notes(art, name, request, "fuzz", notes);
            else
                art_import_refusal(result, name, "fuzz", notes);
        }
    }
    return 0;
}
