// Status report (being built): takes its dismissing key.
#include "editor/status_report.h"

#include "editor/key_source.h"

void status_report()
{
    if (next_key() == 0) next_key();
}
