// The help of the box and window modes: messages flashed on row 1 one after the other, in
// record mode only.
#pragma once

#include <cstddef>

struct HelpMessage {
    const char* text;
    int seconds;
};

void flash_help(const HelpMessage* messages, size_t count);

template <size_t n>
void flash_help(const HelpMessage (&messages)[n])
{
    flash_help(messages, n);
}
