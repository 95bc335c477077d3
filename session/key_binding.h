// Key tables: a key code and the routine it runs. The command loop, the prompts and the modes
// of the box and paint commands each keep their own table and look keys up with run_binding.
#pragma once

#include <cstddef>
#include <cstdint>

using KeyHandler = void (*)();

struct KeyBinding {
    uint8_t code;
    KeyHandler handler;  // nullptr: the key has no function there
};

// The table's row for code, nullptr when it has none.
template <size_t n>
const KeyBinding* find_binding(const KeyBinding (&table)[n], uint8_t code)
{
    for (const KeyBinding& binding : table)
        if (binding.code == code) return &binding;
    return nullptr;
}

// Looks code up in table; true when the table has a row for it (with or without a handler).
template <size_t n>
bool run_binding(const KeyBinding (&table)[n], uint8_t code)
{
    const KeyBinding* binding = find_binding(table, code);
    if (binding && binding->handler) binding->handler();
    return binding != nullptr;
}
