// The screen keys' table.
#include "session/screen_keys.h"

#include "pc/scan_codes.h"
#include "session/help_screens.h"
#include "session/key_binding.h"
#include "session/status_report.h"

namespace {

// Each help key shows one named help screen.
void help_main() { show_help_screen("helpscrn"); }
void help_attributes() { show_help_screen("attrscrn"); }
void help_characters() { show_help_screen("charscrn"); }
void help_more() { show_help_screen("helpscr2"); }

// Only these five scan codes are in the table: F4 and F6 to F9 have no binding here.
constexpr KeyBinding screen_keys[] = {
    {scan_f1, help_main},       {scan_f2, status_report}, {scan_f3, help_attributes},
    {scan_f5, help_characters}, {scan_f10, help_more},
};

}  // namespace

// Returns run_binding's result for this table; read_input ignores it.
bool run_screen_key(uint8_t scan) { return run_binding(screen_keys, scan); }
