// The shadow of the terminal and the differences of a picture against it.
#include "term/terminal_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "pc/cp437.h"

namespace {

// The most one cell can take: motion, a reset, four looks, two colours and a glyph.
constexpr int cell_bytes_max = 8 * sequence_size + cp437_utf8_max;
constexpr uint8_t default_colour = 255;

void append_bytes(TerminalOutput& out, const char* bytes, int length)
{
    if (out.length + length > terminal_output_size) return;
    for (int i = 0; i < length; i++) out.bytes[out.length++] = bytes[i];
}

// Only the looks that are off in the pen are sent; a look to be turned off needs the reset,
// which also takes the colours back to the terminal's defaults.
void set_pen(const TerminalSequences& sequences, const TerminalCell& cell, TerminalShadow& shadow,
             TerminalOutput& out)
{
    TerminalCell& pen = shadow.pen;
    if (!shadow.pen_known || (pen.looks & ~cell.looks) != 0) {
        terminal_append(out, sequences.reset);
        pen.looks = 0;
        pen.foreground = default_colour;
        pen.background = default_colour;
        shadow.pen_known = true;
    }
    const uint8_t turned_on = cell.looks & ~pen.looks;
    if (turned_on & look_bold) terminal_append(out, sequences.bold);
    if (turned_on & look_blink) terminal_append(out, sequences.blink);
    if (turned_on & look_underline) terminal_append(out, sequences.underline);
    if (turned_on & look_reverse) terminal_append(out, sequences.reverse);
    pen.looks = cell.looks;
    if (sequences.colours == 0) return;
    if (cell.foreground != pen.foreground) terminal_append(out, sequences.foreground[cell.foreground & 15]);
    if (cell.background != pen.background) terminal_append(out, sequences.background[cell.background & 15]);
    pen.foreground = cell.foreground;
    pen.background = cell.background;
}

void move_to(const TerminalSequences& sequences, int row, int column, TerminalShadow& shadow,
             TerminalOutput& out)
{
    if (shadow.cursor_row == row && shadow.cursor_column == column) return;
    terminal_append(out, sequences.move_cursor(row, column));
    shadow.cursor_row = row;
    shadow.cursor_column = column;
}

// A screen cleared by the terminal, in its default colours: every cell still to be drawn.
void clear_screen(const TerminalSequences& sequences, const TerminalPicture& picture, TerminalShadow& shadow,
                  TerminalOutput& out)
{
    terminal_append(out, sequences.reset);
    shadow.pen = TerminalCell{' ', default_colour, default_colour, 0};
    shadow.pen_known = true;
    shadow.cursor_row = -1;
    shadow.cursor_column = -1;
    if (sequences.clear[0] != '\0') {
        terminal_append(out, sequences.clear);
        shadow.cursor_row = 0;
        shadow.cursor_column = 0;
    }
    shadow.shown.rows = picture.rows;
    shadow.shown.columns = picture.columns;
    const TerminalCell cleared{' ', default_colour, default_colour, 0};
    for (int i = 0; i < picture.rows * picture.columns; i++) shadow.shown.cells[i] = cleared;
    shadow.known = true;
}

void show_cursor_look(const TerminalSequences& sequences, int look, TerminalShadow& shadow,
                      TerminalOutput& out)
{
    if (look == shadow.cursor_look) return;
    shadow.cursor_look = look;
    if (look == cursor_hidden) {
        terminal_append(out, sequences.hide_cursor);
        return;
    }
    if (look == cursor_block && sequences.block_shape[0] != '\0') {
        terminal_append(out, sequences.block_shape);
        shadow.shape_changed = true;
        terminal_append(out, sequences.normal_cursor);
        return;
    }
    if (look == cursor_block) {
        terminal_append(out, sequences.visible_cursor);
        return;
    }
    if (shadow.shape_changed) terminal_append(out, sequences.shape_reset);
    shadow.shape_changed = false;
    terminal_append(out, sequences.normal_cursor);
}

}  // namespace

void terminal_shadow_forget(TerminalShadow& shadow)
{
    shadow.known = false;
    shadow.pen_known = false;
    shadow.cursor_row = -1;
    shadow.cursor_column = -1;
    shadow.cursor_look = -1;
    shadow.shape_changed = false;
}

void terminal_write_changes(const TerminalSequences& sequences, const TerminalPicture& picture,
                            TerminalShadow& shadow, TerminalOutput& out)
{
    if (!shadow.known || shadow.shown.rows != picture.rows || shadow.shown.columns != picture.columns)
        clear_screen(sequences, picture, shadow, out);
    for (int row = 0; row < picture.rows; row++)
        for (int column = 0; column < picture.columns; column++) {
            const int at = row * picture.columns + column;
            const TerminalCell& cell = picture.cells[at];
            if (cell == shadow.shown.cells[at]) continue;
            const bool last_column = column == picture.columns - 1;
            if (sequences.last_cell_scrolls && last_column && row == picture.rows - 1) continue;
            if (out.length + cell_bytes_max > terminal_output_size) terminal_flush(out);
            move_to(sequences, row, column, shadow, out);
            set_pen(sequences, cell, shadow, out);
            char glyph[cp437_utf8_max];
            append_bytes(out, glyph, cp437_utf8(cell.glyph, glyph));
            shadow.shown.cells[at] = cell;
            // After the last column the terminal's cursor waits to wrap, or has wrapped.
            shadow.cursor_column = last_column ? -1 : column + 1;
            if (last_column) shadow.cursor_row = -1;
        }
    if (picture.cursor_look != cursor_hidden)
        move_to(sequences, picture.cursor_row, picture.cursor_column, shadow, out);
    show_cursor_look(sequences, picture.cursor_look, shadow, out);
}

void terminal_append(TerminalOutput& out, const char* text)
{
    if (text == nullptr) return;
    for (; *text != '\0' && out.length < terminal_output_size; text++) {
        if (text[0] == '$' && text[1] == '<') {
            const char* end = text + 2;
            while (*end != '\0' && *end != '>') end++;
            if (*end == '>') {
                text = end;
                continue;
            }
        }
        out.bytes[out.length++] = *text;
    }
}

void terminal_flush(TerminalOutput& out)
{
    if (out.fd < 0) return;
    int written = 0;
    while (written < out.length) {
        const ssize_t count = write(out.fd, out.bytes + written, static_cast<size_t>(out.length - written));
        if (count > 0) {
            written += static_cast<int>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) {
            pollfd writable{out.fd, POLLOUT, 0};
            poll(&writable, 1, -1);
            continue;
        }
        break;  // a terminal that takes no more output: nothing more can be done
    }
    out.length = 0;
}
