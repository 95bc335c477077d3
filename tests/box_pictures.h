// Pictures for the box and window tests written as text: rows of UTF-8 with the box-drawing
// characters as they look, laid onto the display and read back in code page 437; and the
// tones the speaker sounded.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_image.h"

// Lays the rows onto the display from (row, column) on, each character in attribute.
void lay_text(int row, int column, const std::vector<std::string>& rows, uint8_t attribute = 0x07);
// The display's characters from (top, left) to (bottom, right), one UTF-8 string per row.
std::vector<std::string> shown_text(int top, int left, int bottom, int right);
// The same from an image.
std::vector<std::string> image_text(const ScreenImage& image, int top, int left, int bottom, int right);

// The frequencies of the tones sounded since the count was first, from the divisors latched.
std::vector<int> tones_since(int first);
// The frequency the timer sounds for a note: its divisor is the clock over the frequency, cut
// to 16 bits.
int note(int frequency);
