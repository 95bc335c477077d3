// F1, F3, F5, F10: a help picture read from its file, shown until any key.
#pragma once

void show_help_screen(const char* name);
