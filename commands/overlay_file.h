// Alt-O: a picture file or a text file laid over the box as foreground (its non-blank cells on
// top), background (the picture's non-blank cells on top) or new (its cells replace the box's).
#pragma once

void overlay_file(int argc, char** argv);
