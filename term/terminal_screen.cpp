// Drawing display memory on the terminal: glyphs, colour pairs, the border, the cursor and the
// notice shown while the terminal is too small. Every cell is written into the curses screen
// on each picture; curses sends only the cells that changed.
//
// Colour pairs. 16 colours: pair 1 + background x 16 + foreground for the 128 cell looks, but
// pair 0 for light grey on black, then 129 + colour for the 16 border colours. 8 colours: pair
// background x 8 + foreground, pair 0 made black on black, and bold for the bright foregrounds.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "term/cell_style.h"
#include "term/terminal_parts.h"

// term.h defines a macro for every terminfo capability name, so it comes after the others.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

constexpr uint64_t present_interval_us = 1000000 / 60;
constexpr const char* too_small_notice = "Terminal too small: 80x25 needed";

// How the cursor looks on the terminal (term.h takes the plainer names).
enum CursorLook { look_unknown = -1, look_hidden = 0, look_normal = 1, look_block = 2 };

struct TerminalScreen {
    int colours = 0;              // 16, 8, or 0 for none
    const char* shape_set = nullptr;    // the terminal's "set cursor style" capability, if any
    const char* shape_reset = nullptr;  // and its "reset cursor style"
    bool shape_changed = false;   // a cursor style other than the terminal's own was sent
    int shown_look = look_unknown;
    uint64_t last_present_us = 0;
};

TerminalScreen term_screen;

const char* string_capability(const char* name)
{
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// Writes a capability straight to the terminal. Curses keeps its own output until its next
// update; this goes out between updates, once curses has sent everything it had.
void send_now(const char* text)
{
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text, std::strlen(text));
}

short pair_of(uint8_t foreground, uint8_t background)
{
    if (term_screen.colours == 16)
        return foreground == 7 && background == 0 ? 0 : static_cast<short>(1 + background * 16 + foreground);
    if (term_screen.colours == 8) return static_cast<short>(background * 8 + (foreground & 7));
    return 0;
}

short border_pair(uint8_t colour)
{
    if (term_screen.colours == 16) return static_cast<short>(129 + (colour & 15));
    return pair_of(0, terminal_colour_of_pc(colour, 8));
}

void put_cell(int row, int column, wchar_t glyph, attr_t attributes, short pair)
{
    const wchar_t text[2] = {glyph, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attributes, pair, nullptr);
    mvwadd_wch(stdscr, row, column, &cell);
}

void draw_picture()
{
    const uint8_t* memory = pc_display_memory();
    for (int row = 0; row < pc_rows; row++)
        for (int column = 0; column < pc_columns; column++) {
            const int at = (row * pc_columns + column) * 2;
            const CellStyle style = cell_style(memory[at + 1], term_screen.colours);
            const uint8_t character = memory[at];
            const wchar_t glyph = character == 0 || style.invisible
                                      ? L' '
                                      : static_cast<wchar_t>(cp437_glyphs[character]);
            attr_t attributes = A_NORMAL;
            if (style.bold) attributes |= A_BOLD;
            if (style.blink) attributes |= A_BLINK;
            if (style.underline) attributes |= A_UNDERLINE;
            if (style.reverse) attributes |= A_REVERSE;
            put_cell(row, column, glyph, attributes, pair_of(style.foreground, style.background));
        }
}

// The cells right of and below the picture show the border colour, as the overscan did.
void draw_border()
{
    const short pair = border_pair(pc.adapter.border);
    for (int row = 0; row < LINES; row++)
        for (int column = row < pc_rows ? pc_columns : 0; column < COLS; column++)
            put_cell(row, column, L' ', A_NORMAL, pair);
}

int cursor_look()
{
    const PcCursor& cursor = pc.cursor;
    if (cursor.start_line > cursor.end_line || (cursor.start_line & 0x20) != 0) return look_hidden;
    if (cursor.row < 0 || cursor.row >= pc_rows || cursor.column < 0 || cursor.column >= pc_columns)
        return look_hidden;
    // The normal cursor covers the lowest two scan lines; a taller one is the insert block.
    return cursor.end_line - cursor.start_line >= 3 ? look_block : look_normal;
}

void show_cursor_look(int look)
{
    if (look == term_screen.shown_look) return;
    term_screen.shown_look = look;
    if (look == look_hidden) {
        curs_set(0);
        return;
    }
    if (look == look_block && term_screen.shape_set != nullptr) {
        send_now(tiparm(term_screen.shape_set, 1));
        term_screen.shape_changed = true;
        curs_set(1);
        return;
    }
    if (look == look_block) {
        curs_set(2);
        return;
    }
    screen_reset_cursor_shape();
    curs_set(1);
}

void draw_notice()
{
    werase(stdscr);
    for (int column = 0; too_small_notice[column] != '\0' && column < COLS; column++)
        put_cell(0, column, static_cast<wchar_t>(too_small_notice[column]), A_NORMAL, pair_of(7, 0));
}

}  // namespace

bool screen_terminal_capable()
{
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    const bool addressable = string_capability("cup") != nullptr;
    del_curterm(cur_term);
    return addressable;
}

int screen_start()
{
    term_screen = TerminalScreen{};
    term_screen.shape_set = string_capability("Ss");
    term_screen.shape_reset = string_capability("Se");
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS > 144)
            term_screen.colours = 16;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64)
            term_screen.colours = 8;
    }
    if (term_screen.colours == 16) {
        // Curses goes back to pair 0 after every update; as light grey on black, the PC's
        // usual colours, typing in them costs no colour changes at all.
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (uint8_t background = 0; background < 8; background++)
            for (uint8_t foreground = 0; foreground < 16; foreground++)
                if (foreground != 7 || background != 0)
                    init_pair(pair_of(foreground, background), foreground, background);
        for (uint8_t colour = 0; colour < 16; colour++)
            init_pair(border_pair(colour), 0, terminal_colour_of_pc(colour, 16));
    } else if (term_screen.colours == 8) {
        assume_default_colors(COLOR_BLACK, COLOR_BLACK);
        for (uint8_t background = 0; background < 8; background++)
            for (uint8_t foreground = 0; foreground < 8; foreground++)
                if (foreground != 0 || background != 0)
                    init_pair(pair_of(foreground, background), foreground, background);
    }
    return term_screen.colours;
}

bool screen_large_enough() { return LINES >= pc_rows && COLS >= pc_columns; }

void screen_present(bool throttled)
{
    const uint64_t now = monotonic_us();
    if (throttled && now - term_screen.last_present_us < present_interval_us) return;
    term_screen.last_present_us = now;
    if (!screen_large_enough()) {
        draw_notice();
        wrefresh(stdscr);
        show_cursor_look(look_hidden);
        return;
    }
    draw_picture();
    draw_border();
    const int look = cursor_look();
    if (look != look_hidden) wmove(stdscr, pc.cursor.row, pc.cursor.column);
    wrefresh(stdscr);
    show_cursor_look(look);
}

void screen_size_changed()
{
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    screen_invalidate();
    screen_present(false);
}

void screen_invalidate()
{
    clearok(curscr, TRUE);
    term_screen.shown_look = look_unknown;
}

void screen_reset_cursor_shape()
{
    if (!term_screen.shape_changed) return;
    term_screen.shape_changed = false;
    if (term_screen.shape_reset != nullptr) send_now(term_screen.shape_reset);
}
