// F2: a full-screen report of the editor's state, dismissed by any key.
#pragma once

void status_report();
