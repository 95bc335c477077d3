// The picture name.
#include "session/picture_name.h"

#include <cstdio>

char picture_name[picture_name_size] = {};

bool picture_file_name(char* name, int size, const char* extension)
{
    const int length = std::snprintf(name, static_cast<size_t>(size), "%s%s", picture_name, extension);
    return length >= 0 && length < size;
}
