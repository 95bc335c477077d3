// The picture name.
#include "session/picture_name.h"

#include <cstdio>
#include <cstring>

#include "session/key_source.h"

char picture_name[picture_name_size] = {};

bool picture_file_name(char* name, int size, const char* extension)
{
    const int length = std::snprintf(name, static_cast<size_t>(size), "%s%s", picture_name, extension);
    return length >= 0 && length < size;
}

int name_base_length(const char* name)
{
    const char* slash = std::strrchr(name, '/');
    const char* last_part = slash ? slash + 1 : name;
    return static_cast<int>(last_part - name) + static_cast<int>(std::strcspn(last_part, "."));
}

bool name_has_extension(const char* name) { return name[name_base_length(name)] != '\0'; }

namespace {

// The names come from a journal on the disk: in a playback, not in the quiet re-play by which
// undo rebuilds this run's own states (in the file sandbox).
bool names_from_journal() { return !is_recording() && !key_source.replaying; }

}  // namespace

bool answered_file_name(const char* answer, char* name, int size)
{
    int length = 0;
    if (!names_from_journal()) {
        length = std::snprintf(name, static_cast<size_t>(size), "%s", answer);
    } else {
        if (answer[0] == '.' || std::strchr(answer, '/')) return false;
        const char* folder_end = std::strrchr(picture_name, '/');
        const int folder_length = folder_end ? static_cast<int>(folder_end - picture_name) + 1 : 0;
        length =
            std::snprintf(name, static_cast<size_t>(size), "%.*s%s", folder_length, picture_name, answer);
    }
    return length >= 0 && length < size;
}

bool answered_file_links_refused() { return names_from_journal(); }
