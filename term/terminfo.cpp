// The terminal's description from the terminfo database.
#include "term/terminfo.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

// term.h defines a macro for every capability name, so nothing else is written in this file.
#include <curses.h>
#include <term.h>

namespace {

// One signature serves both the two-parameter cup and the one-parameter row, column and count
// formats. tiparm reads only as many parameters as the format uses, so those formats ignore the
// second.
const char* expand(const char* format, int first, int second) { return tiparm(format, first, second); }

// Copies a capability, or leaves text empty when the terminal has none (or it does not fit).
void copy_capability(char* text, const char* value)
{
    // Cleared first so that every early return leaves an empty string, which the writer reads as a
    // capability the terminal lacks.
    text[0] = '\0';
    if (value == nullptr) return;
    // snprintf returns the length the whole value would need, so a 70-byte value returns 70, which
    // is not under sequence_size (64). The copy was cut short, so it is thrown away rather than
    // sent half.
    const int length = std::snprintf(text, sequence_size, "%s", value);
    if (length >= sequence_size) text[0] = '\0';
}

}  // namespace

bool terminfo_load(const char* name, bool keep)
{
    // One description at a time: the one loaded before goes.
    if (cur_term != nullptr) del_curterm(cur_term);
    int error = 0;
    // Passing the error out-parameter makes setupterm report an unknown terminal through its
    // return value instead of printing and exiting.
    if (setupterm(name, STDOUT_FILENO, &error) != OK) return false;
    const char* address = terminfo_string("cup");
    // This is the same bound copy_capability uses, so a description that is kept never ends up
    // with an empty address.
    const bool addressable = address != nullptr && std::strlen(address) < sequence_size;
    if (!keep || !addressable) del_curterm(cur_term);
    return addressable;
}

const char* terminfo_string(const char* name)
{
    char* value = tigetstr(name);
    // tigetstr gives null for a capability the terminal lacks and (char*)-1 for a name that is not
    // a string capability; both become null.
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

int terminfo_number(const char* name)
{
    const int value = tigetnum(name);
    // tigetnum gives -1 for an absent capability and -2 for a name that is not a number
    // capability; both fold to -1.
    return value < 0 ? -1 : value;
}

void terminfo_sequences(TerminalSequences& sequences)
{
    // Starting from all zeros means nothing from a terminal loaded before survives where this one
    // has no capability.
    sequences = TerminalSequences{};
    const char* foreground_format = terminfo_string("setaf");
    const char* background_format = terminfo_string("setab");
    const int colours = terminfo_number("colors");
    // Colour is used only when both setaf and setab exist. colors of 256 gives 16, 8 gives 8, and
    // 4 or -1 gives 0.
    if (foreground_format != nullptr && background_format != nullptr)
        sequences.colours = colours >= 16 ? 16 : colours >= 8 ? 8 : 0;
    // The colour sequences are expanded once here, so the writer sends ready strings. With 8
    // colours, entries 8 to 15 stay empty.
    for (int colour = 0; colour < sequences.colours; colour++) {
        copy_capability(sequences.foreground[colour], tiparm(foreground_format, colour));
        copy_capability(sequences.background[colour], tiparm(background_format, colour));
    }
    copy_capability(sequences.clear, terminfo_string("clear"));
    copy_capability(sequences.reset, terminfo_string("sgr0"));
    copy_capability(sequences.bold, terminfo_string("bold"));
    copy_capability(sequences.blink, terminfo_string("blink"));
    copy_capability(sequences.underline, terminfo_string("smul"));
    copy_capability(sequences.reverse, terminfo_string("rev"));
    copy_capability(sequences.hide_cursor, terminfo_string("civis"));
    copy_capability(sequences.normal_cursor, terminfo_string("cnorm"));
    copy_capability(sequences.visible_cursor, terminfo_string("cvvis"));
    const char* shape_set = terminfo_string("Ss");
    if (shape_set != nullptr) {
        copy_capability(sequences.block_shape, tiparm(shape_set, 1));
        copy_capability(sequences.underline_shape, tiparm(shape_set, 3));
    }
    copy_capability(sequences.shape_reset, terminfo_string("Se"));
    copy_capability(sequences.line_start, terminfo_string("cr"));
    copy_capability(sequences.home, terminfo_string("home"));
    copy_capability(sequences.down_one, terminfo_string("cud1"));
    copy_capability(sequences.up_one, terminfo_string("cuu1"));
    copy_capability(sequences.left_one, terminfo_string("cub1"));
    copy_capability(sequences.right_one, terminfo_string("cuf1"));
    copy_capability(sequences.cursor_keep, terminfo_string("sc"));
    copy_capability(sequences.cursor_back, terminfo_string("rc"));
    copy_capability(sequences.address, terminfo_string("cup"));
    copy_capability(sequences.to_row, terminfo_string("vpa"));
    copy_capability(sequences.to_column, terminfo_string("hpa"));
    copy_capability(sequences.down, terminfo_string("cud"));
    copy_capability(sequences.up, terminfo_string("cuu"));
    copy_capability(sequences.left, terminfo_string("cub"));
    copy_capability(sequences.right, terminfo_string("cuf"));
    sequences.expand = expand;
    // tigetflag gives 1 for a set flag, 0 for a clear one and -1 for a name that is not a boolean,
    // hence the comparisons with zero.
    sequences.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
}
