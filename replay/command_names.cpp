// Command names for a film's markers, from the command loop's own keys.
#include "replay/command_names.h"

#include <cstdio>
#include <cstring>

#include "pc/cp437.h"
#include "pc/scan_codes.h"

namespace {

// A scan code paired with the marker text for the command it starts; scan is the second byte of an
// extended key, whose first byte is 0.
struct CommandName {
    uint8_t scan;
    const char* name;
};

// Searched whole by name_command with no early stop, so if two entries shared a scan the later
// one's name would be kept; a scan found in none leaves the name empty.
constexpr CommandName command_names[] = {
    {scan_b, "Alt-B change attribute"},
    {scan_c, "Alt-C colours"},
    {scan_d, "Alt-D delete line"},
    {scan_e, "Alt-E erase to end of line"},
    {scan_f, "Alt-F find string"},
    {scan_g, "Alt-G replace character"},
    {scan_h, "Alt-H replace string"},
    {scan_i, "Alt-I insert line"},
    {scan_j, "Alt-J replace attributes"},
    {scan_k, "Alt-K centre line"},
    {scan_l, "Alt-L blank zero characters"},
    {scan_m, "Alt-M move line"},
    {scan_n, "Alt-N copy line"},
    {scan_o, "Alt-O overlay file"},
    {scan_p, "Alt-P paint and draw"},
    {scan_q, "Alt-Q save window"},
    {scan_r, "Alt-R repeat line"},
    {scan_s, "Alt-S save picture"},
    {scan_t, "Alt-T text export"},
    {scan_u, "Alt-U DOS shell"},
    {scan_v, "Alt-V restore window"},
    {scan_w, "Alt-W make window"},
    {scan_x, "Alt-X exit"},
    {scan_y, "Alt-Y temporary window"},
    {scan_z, "Alt-Z clear box"},
    {scan_f1, "F1 help"},
    {scan_f2, "F2 status report"},
    {scan_f3, "F3 attribute help"},
    {scan_f4, "F4 box on or off"},
    {scan_f5, "F5 character help"},
    {scan_f6, "F6 move box"},
    {scan_f7, "F7 grow box"},
    {scan_f8, "F8 copy box"},
    {scan_f9, "F9 line style"},
    {scan_f10, "F10 command list"},
    {scan_insert, "Ins insert or overwrite"},
    {scan_delete, "Del delete character"},
};

// Keys of the command loop that only move the cursor.
bool cursor_key(const uint8_t* journal, uint32_t length, uint32_t position)
{
    const uint8_t key = journal[position];
    // Backspace, tab, line feed and carriage return are one-byte cursor keys; an extended key
    // needs its scan byte, so a 0 as the journal's last byte counts as no cursor key.
    if (key == 8 || key == 9 || key == 10 || key == 13) return true;
    if (key != 0 || position + 1 >= length) return false;
    switch (journal[position + 1]) {
    case scan_tab:
    case scan_home:
    case scan_up:
    case scan_page_up:
    case scan_left:
    case scan_right:
    case scan_end:
    case scan_down:
    case scan_page_down:
    case scan_ctrl_left:
    case scan_ctrl_right:
    case scan_ctrl_end:
    case scan_ctrl_page_down:
    case scan_ctrl_home:
    case scan_ctrl_page_up:
        return true;
    default:
        return false;
    }
}

// Any nonzero byte but Escape and the four cursor control bytes, so Escape and extended keys end a
// typed run and are named on their own.
bool typed_key(uint8_t key)
{
    return key != 0 && key != 27 && !(key == 8 || key == 9 || key == 10 || key == 13);
}

// An extended key takes two journal bytes, its 0 and its scan code: 0 then scan_f6 moves position
// on by 2.
uint32_t key_bytes(const uint8_t* journal, uint32_t position) { return journal[position] == 0 ? 2 : 1; }

}  // namespace

uint32_t name_command(const uint8_t* journal, uint32_t length, uint32_t position,
                      char (&name)[command_name_size])
{
    name[0] = '\0';
    // Past the journal's end the name stays empty and position comes back unchanged, which
    // name_next_command takes as no marker.
    if (position >= length) return position;
    // A run such as 13, 0 scan_up, 9 moves position on by 1 + 2 + 1 = 4 and gives one "cursor
    // keys" marker.
    if (cursor_key(journal, length, position)) {
        while (position < length && cursor_key(journal, length, position))
            position += key_bytes(journal, position);
        std::snprintf(name, sizeof name, "cursor keys");
        return position;
    }
    if (typed_key(journal[position])) {
        // The run's text, cut where the name is full.
        int used = std::snprintf(name, sizeof name, "typed \"");
        bool cut = false;
        // Each byte is written as its code page 437 glyph in UTF-8; once a glyph would leave fewer
        // than 5 bytes free, the rest of the run is still passed over but not copied.
        for (; position < length && typed_key(journal[position]); position++) {
            char glyph[cp437_utf8_max + 1] = {};
            const int glyph_length = cp437_utf8(journal[position], glyph);
            // Room is kept for the closing "...\"".
            if (cut || used + glyph_length > static_cast<int>(sizeof name) - 5) {
                cut = true;
                continue;
            }
            std::memcpy(name + used, glyph, static_cast<size_t>(glyph_length));
            used += glyph_length;
        }
        // The 5 spare bytes hold "...\"" and its terminating null, so in 96 bytes the run's text
        // ends by byte 91.
        std::snprintf(name + used, sizeof name - static_cast<size_t>(used), cut ? "...\"" : "\"");
        return position;
    }
    // Escape, or a 0 as the journal's last byte, is looked up as scan 0.
    const uint8_t scan = journal[position] == 0 && position + 1 < length ? journal[position + 1] : 0;
    for (const CommandName& command : command_names)
        if (command.scan == scan) std::snprintf(name, sizeof name, "%s", command.name);
    // Any other key covers only itself, named or not, so the next call starts at the key after it.
    return position + key_bytes(journal, position);
}
