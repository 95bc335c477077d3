// Libraries loaded when a feature first needs them, so a program that does not use the feature
// never pays for loading them (and everything they pull in) at start.
#pragma once

// The address of symbol in the shared library named library (loaded on first use); nullptr when
// the library or the symbol cannot be had.
void* pc_library_symbol(const char* library, const char* symbol);

// Sets function to the function symbol of library; false when it cannot be had.
template <typename Function>
bool pc_library_function(Function& function, const char* library, const char* symbol)
{
    function = reinterpret_cast<Function>(pc_library_symbol(library, symbol));
    return function != nullptr;
}
