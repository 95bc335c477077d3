// Prompt-line input: typed answers with echo and Backspace (every key from the key source),
// the percent expansion, and the short messages and boxes of the prompt area.
#pragma once

#include <cstdint>

constexpr int answer_size = 256;  // 255 characters and the terminating zero
constexpr int answer_limit = 255;

extern int32_t number_vars[26];
extern char string_vars[10][81];

void read_input(const char* prompt, char* buffer);
void read_answer(char* buffer);
void remove_spaces(char* text);
// A decimal number as typed answers give it: leading blanks, an optional sign, the digits up to
// the first other character; no digits gives 0. It wraps instead of overflowing, so the low
// byte of any answer is well defined (300 gives 44, -1 gives 255).
unsigned answer_number(const char* text);
void flash_message(const char* text, int seconds);
void prompt_box(int rows);

// number_vars and string_vars as at start-up.
void prompt_variables_reset();
