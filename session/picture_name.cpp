// The picture name.
#include "session/picture_name.h"

#include <cstdio>
#include <cstring>

char picture_name[picture_name_size] = {};

bool picture_file_name(char* name, int size, const char* extension)
{
    // snprintf returns the length it needed, so a result of size or more means the name was cut
    // off.
    const int length = std::snprintf(name, static_cast<size_t>(size), "%s%s", picture_name, extension);
    return length >= 0 && length < size;
}

int name_base_length(const char* name)
{
    const char* slash = std::strrchr(name, '/');
    const char* last_part = slash ? slash + 1 : name;
    // For "../pictures/demo.x" the last slash is at index 11, leaving "demo.x", whose first "."
    // comes after 4 characters, so the result is 16.
    return static_cast<int>(last_part - name) + static_cast<int>(std::strcspn(last_part, "."));
}

bool name_has_extension(const char* name) { return name[name_base_length(name)] != '\0'; }
