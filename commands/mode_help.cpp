// Mode help.
#include "commands/mode_help.h"

#include "session/prompt_input.h"

void flash_help(const HelpMessage* messages, size_t count)
{
    // Flashed in array order, each for its own seconds; zero count flashes nothing.
    for (size_t i = 0; i < count; i++) flash_message(messages[i].text, messages[i].seconds);
}
