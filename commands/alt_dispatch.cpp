// The Alt-key dispatcher and its table of the 26 letters.
#include "commands/alt_dispatch.h"

#include "commands/centre_blank.h"
#include "commands/choose_colours.h"
#include "commands/clear_box.h"
#include "commands/dos_shell.h"
#include "commands/exit_editor.h"
#include "commands/find_replace.h"
#include "commands/line_commands.h"
#include "commands/make_window.h"
#include "commands/overlay_file.h"
#include "commands/paint_draw.h"
#include "commands/picture_save.h"
#include "commands/replace_cells.h"
#include "commands/text_export.h"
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
    {scan_a, nullptr},            // Alt-A
    {scan_b, change_attribute},   // Alt-B
    {scan_c, choose_colours},     // Alt-C
    {scan_d, delete_line},        // Alt-D
    {scan_e, erase_to_end},       // Alt-E
    {scan_f, find_string},        // Alt-F
    {scan_g, replace_character},  // Alt-G
    {scan_h, replace_string},     // Alt-H
    {scan_i, insert_line},        // Alt-I
    {scan_j, replace_cell},       // Alt-J
    {scan_k, centre_line},        // Alt-K
    {scan_l, blank_nuls},         // Alt-L
    {scan_m, move_line},          // Alt-M
    {scan_n, copy_line},          // Alt-N
    {scan_o, overlay_file},       // Alt-O
    {scan_p, paint_draw},         // Alt-P
    {scan_q, save_window},        // Alt-Q
    {scan_r, repeat_line},        // Alt-R
    {scan_s, save_picture},       // Alt-S
    {scan_t, save_text},          // Alt-T
    {scan_u, dos_shell},          // Alt-U
    {scan_v, restore_window},     // Alt-V
    {scan_w, make_window},        // Alt-W
    {scan_x, exit_editor},        // Alt-X
    {scan_y, temp_window},        // Alt-Y
    {scan_z, clear_box},          // Alt-Z
};
static_assert(sizeof alt_bindings / sizeof alt_bindings[0] == 26);

}  // namespace

void alt_command(uint8_t scan, int argc, char** argv)
{
    alt_command_begins();
    for (const AltBinding& binding : alt_bindings)
        if (binding.scan == scan && binding.command) binding.command(argc, argv);
    alt_command_ends();
}
