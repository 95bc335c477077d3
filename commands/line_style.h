// F9: the line style of frames and boxes.
#pragma once

// Asks for the line style, 1 (single) or 2 (double).
void line_style_prompt();
