// Alt-S: the picture saved under a name the user gives (the picture name by default).
#pragma once

void save_picture(int argc, char** argv);
