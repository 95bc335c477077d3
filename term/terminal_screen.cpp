// Drawing display memory on the terminal: each picture (display memory, the border, the cursor,
// or the notice shown while the terminal is too small) is composed cell by cell and only its
// differences from what the terminal shows are sent, in one write.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "pc/pc.h"
#include "term/terminal_parts.h"
#include "term/terminal_picture.h"
#include "term/terminal_status.h"
#include "term/terminal_writer.h"
#include "term/terminfo.h"

namespace {

constexpr uint64_t present_interval_us = 1000000 / 60;

struct TerminalScreen {
    int rows = 0;  // the terminal's size
    int columns = 0;
    PollGate presents;  // the pictures shown while a playback runs
    TerminalSequences sequences;
    TerminalShadow shadow;    // what the terminal shows
    TerminalPicture picture;  // what it is to show
    TerminalOutput output;
    char warning[pc_columns * 4] = {};  // shown on a row below the picture where there is one
};

TerminalScreen term_screen;

// The terminal's size: the kernel's idea of it, else its description's, else 80x24.
void read_size()
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        term_screen.rows = size.ws_row;
        term_screen.columns = size.ws_col;
        return;
    }
    const int rows = terminfo_number("lines");
    const int columns = terminfo_number("cols");
    term_screen.rows = rows > 0 ? rows : 24;
    term_screen.columns = columns > 0 ? columns : 80;
}

void send_capability(const char* name)
{
    terminal_append(term_screen.output, terminfo_string(name));
    terminal_flush(term_screen.output);
}

}  // namespace

bool screen_terminal_capable() { return terminfo_load(nullptr, false); }

int screen_start()
{
    if (!terminfo_load(nullptr, true)) return -1;
    term_screen.rows = 0;
    term_screen.columns = 0;
    term_screen.presents = PollGate{};
    terminfo_sequences(term_screen.sequences);
    terminal_shadow_forget(term_screen.shadow);
    term_screen.output.to_fd = true;
    term_screen.output.fd = STDOUT_FILENO;
    term_screen.output.length = 0;
    read_size();
    return term_screen.sequences.colours;
}

void screen_enter()
{
    send_capability("smcup");
    read_size();
    terminal_shadow_forget(term_screen.shadow);
}

bool screen_large_enough() { return term_screen.rows >= pc_rows && term_screen.columns >= pc_columns; }

void screen_size(int& rows, int& columns)
{
    rows = term_screen.rows;
    columns = term_screen.columns;
}

void screen_present(bool throttled)
{
    // A quiet playback draws nothing until it ends.
    if (pc.status.mode == run_quiet) return;
    if (throttled && !poll_due(term_screen.presents, present_interval_us)) return;
    terminal_picture_compose(pc_display_memory(), pc.adapter.border, pc.cursor, term_screen.sequences.colours,
                             term_screen.rows, term_screen.columns, term_screen.picture);
    if (pc_status_routine) pc_status_routine();
    terminal_status_compose(pc.status, pc.pace, term_screen.sequences.colours, pc_clock_us(),
                            term_screen.picture);
    if (term_screen.warning[0] != '\0')
        terminal_picture_warning(term_screen.warning, term_screen.sequences.colours, term_screen.picture);
    terminal_write_changes(term_screen.sequences, term_screen.picture, term_screen.shadow,
                           term_screen.output);
    terminal_flush(term_screen.output);
}

void screen_size_changed()
{
    read_size();
    terminal_shadow_forget(term_screen.shadow);
    screen_present(false);
}

void screen_leave()
{
    TerminalShadow& shadow = term_screen.shadow;
    if (shadow.shape_changed) terminal_append(term_screen.output, term_screen.sequences.shape_reset);
    shadow.shape_changed = false;
    if (term_screen.rows > 0)
        terminal_append(term_screen.output,
                        term_screen.sequences.expand(term_screen.sequences.address, term_screen.rows - 1, 0));
    terminal_flush(term_screen.output);
    terminal_shadow_forget(shadow);
}

bool screen_warning(const char* text)
{
    std::snprintf(term_screen.warning, sizeof term_screen.warning, "%s", text);
    screen_present(false);
    return term_screen.rows > pc_rows && term_screen.columns >= pc_columns;
}

int64_t screen_status_wait_us()
{
    if (pc.status.mode == run_quiet || term_screen.rows <= pc_rows) return -1;
    return terminal_status_message_wait_us(pc.status, pc_clock_us());
}

void screen_bell() { send_capability(terminfo_string("bel") != nullptr ? "bel" : "flash"); }
