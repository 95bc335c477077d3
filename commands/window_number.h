// The question of the window file commands: which window, 0 to 99.
#pragma once

// The width of the window file commands' prompt area.
constexpr int window_prompt_columns = 45;

// Asks question in the prompt area until the answer is a window number or empty: spaces are
// removed, "?" lists the window files of picture and asks again, an answer not beginning with
// a digit beeps, a number above 99 says "Invalid response"; digits are read up to the first
// other character. The number, or -1 for an empty answer.
int ask_window_number(const char* question, const char* picture);
