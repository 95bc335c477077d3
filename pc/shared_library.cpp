// Shared libraries through the dynamic loader.
#include "pc/shared_library.h"

#include <dlfcn.h>

void* pc_library_symbol(const char* library, const char* symbol)
{
    // A library stays loaded once opened; dlopen hands the same one back on later calls.
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, symbol) : nullptr;
}
