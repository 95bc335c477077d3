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
#include "session/status_line.h"

namespace {

using Command = void (*)(int argc, char** argv);

struct AltBinding {
    uint8_t scan;
    Command command;   // nullptr: the letter has no command
    const char* name;  // on the status line while the command's prompts are open
};

constexpr AltBinding alt_bindings[] = {
    {scan_a, nullptr, nullptr},                   // Alt-A
    {scan_b, change_attribute, "ATTRIBUTE"},      // Alt-B
    {scan_c, choose_colours, "COLOURS"},          // Alt-C
    {scan_d, delete_line, "DELETE LINE"},         // Alt-D
    {scan_e, erase_to_end, "ERASE LINE"},         // Alt-E
    {scan_f, find_string, "FIND"},                // Alt-F
    {scan_g, replace_character, "REPLACE CHAR"},  // Alt-G
    {scan_h, replace_string, "REPLACE"},          // Alt-H
    {scan_i, insert_line, "INSERT LINE"},         // Alt-I
    {scan_j, replace_cell, "REPLACE CELL"},       // Alt-J
    {scan_k, centre_line, "CENTRE"},              // Alt-K
    {scan_l, blank_nuls, "BLANK NULS"},           // Alt-L
    {scan_m, move_line, "MOVE LINE"},             // Alt-M
    {scan_n, copy_line, "COPY LINE"},             // Alt-N
    {scan_o, overlay_file, "OVERLAY"},            // Alt-O
    {scan_p, paint_draw, "PAINT/DRAW"},           // Alt-P
    {scan_q, save_window, "SAVE WINDOW"},         // Alt-Q
    {scan_r, repeat_line, "REPEAT LINE"},         // Alt-R
    {scan_s, save_picture, "SAVE"},               // Alt-S
    {scan_t, save_text, "TEXT FILE"},             // Alt-T
    {scan_u, dos_shell, "DOS SHELL"},             // Alt-U
    {scan_v, restore_window, "LOAD WINDOW"},      // Alt-V
    {scan_w, make_window, "MAKE WINDOW"},         // Alt-W
    {scan_x, exit_editor, "EXIT"},                // Alt-X
    {scan_y, temp_window, "TEMP WINDOW"},         // Alt-Y
    {scan_z, clear_box, "CLEAR"},                 // Alt-Z
};
static_assert(sizeof alt_bindings / sizeof alt_bindings[0] == 26);

}  // namespace

void alt_command(uint8_t scan, int argc, char** argv)
{
    alt_command_begins();
    for (const AltBinding& binding : alt_bindings)
        if (binding.scan == scan && binding.command) {
            status_command(binding.name);
            binding.command(argc, argv);
        }
    status_command(nullptr);
    alt_command_ends();
}
