// The Alt-key dispatcher and its table of the 26 letters.
#include "commands/alt_dispatch.h"

#include "commands/choose_colours.h"
#include "commands/clear_box.h"
#include "commands/exit_editor.h"
#include "commands/make_window.h"
#include "commands/picture_save.h"
#include "commands/window_files.h"
#include "pc/scan_codes.h"
#include "session/key_source.h"

namespace {

using Command = void (*)(int argc, char** argv);

struct AltBinding {
    uint8_t scan;
    Command command;  // nullptr: the letter has no command
};

constexpr AltBinding alt_bindings[] = {
    {scan_a, nullptr},         // Alt-A
    {scan_b, nullptr},         // Alt-B  replace attributes
    {scan_c, choose_colours},  // Alt-C
    {scan_d, nullptr},         // Alt-D  delete a row
    {scan_e, nullptr},         // Alt-E  erase a row
    {scan_f, nullptr},         // Alt-F  find text
    {scan_g, nullptr},         // Alt-G  replace characters
    {scan_h, nullptr},         // Alt-H  replace text
    {scan_i, nullptr},         // Alt-I  insert a row
    {scan_j, nullptr},         // Alt-J  replace characters and attributes
    {scan_k, nullptr},         // Alt-K  centre a row
    {scan_l, nullptr},         // Alt-L  blank the zero characters
    {scan_m, nullptr},         // Alt-M  move a row
    {scan_n, nullptr},         // Alt-N  copy a row
    {scan_o, nullptr},         // Alt-O  overlay a file
    {scan_p, nullptr},         // Alt-P  paint and draw
    {scan_q, save_window},     // Alt-Q
    {scan_r, nullptr},         // Alt-R  repeat a row
    {scan_s, save_picture},    // Alt-S
    {scan_t, nullptr},         // Alt-T  text export
    {scan_u, nullptr},         // Alt-U  shell
    {scan_v, restore_window},  // Alt-V
    {scan_w, make_window},     // Alt-W
    {scan_x, exit_editor},     // Alt-X
    {scan_y, temp_window},     // Alt-Y
    {scan_z, clear_box},       // Alt-Z
};
static_assert(sizeof alt_bindings / sizeof alt_bindings[0] == 26);

}  // namespace

void alt_command(uint8_t scan, int argc, char** argv)
{
    in_alt_command = 1;
    for (const AltBinding& binding : alt_bindings)
        if (binding.scan == scan && binding.command) binding.command(argc, argv);
    in_alt_command = 0;
}
