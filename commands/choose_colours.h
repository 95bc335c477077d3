// Alt-C: the foreground, background and border colours for what is typed from now on, by
// number or, in the first answer, as an attribute (Axxx).
#pragma once

void choose_colours(int argc, char** argv);
