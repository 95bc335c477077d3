// vestroke: the picture-to-ANSI converter.
#include "converter/vestroke.h"

int main(int argc, char** argv) { return vestroke_main(argc, argv); }
