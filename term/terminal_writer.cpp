// The shadow of the terminal and the differences of a picture against it.
#include "term/terminal_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pc/cp437.h"

namespace {

// The longest cursor motion worth sending; full cursor addressing is always shorter.
constexpr int motion_size = 128;
// The most one cell can take: motion, a reset, four looks, two colours and a glyph.
constexpr int cell_bytes_max = motion_size + 7 * sequence_size + cp437_utf8_max;

void append_bytes(TerminalOutput& out, const char* bytes, int length)
{
    if (out.length + length > terminal_output_size) return;
    for (int i = 0; i < length; i++) out.bytes[out.length++] = bytes[i];
}

// A cursor motion being put together; it stops fitting where it grows longer than any worth
// sending.
struct Motion {
    bool fits = true;
    int length = 0;
    char bytes[motion_size];
};

// Where text goes on after the padding marks ("$<5>") that start there.
const char* past_padding(const char* text)
{
    while (text[0] == '$' && text[1] == '<') {
        const char* end = text + 2;
        while (*end != '\0' && *end != '>') end++;
        if (*end != '>') return text;
        text = end + 1;
    }
    return text;
}

// What counts the bytes a change would send, without sending them.
struct ByteCount {
    int length = 0;
};

void terminal_append(ByteCount& count, const char* text)
{
    for (const char* c = past_padding(text); *c != '\0'; c = past_padding(c + 1)) count.length++;
}

// Only the looks that are off in the pen are sent; a look to be turned off needs the reset,
// which also takes the colours back to the terminal's defaults.
template <typename Output>
void set_pen(const TerminalSequences& sequences, const TerminalCell& cell, TerminalCell& pen, bool& pen_known,
             Output& out)
{
    // The terminal's own colours come back only with the reset.
    const bool default_wanted =
        (cell.foreground == terminal_default_colour && pen.foreground != terminal_default_colour) ||
        (cell.background == terminal_default_colour && pen.background != terminal_default_colour);
    if (!pen_known || (pen.looks & ~cell.looks) != 0 || default_wanted) {
        terminal_append(out, sequences.reset);
        pen.looks = 0;
        pen.foreground = terminal_default_colour;
        pen.background = terminal_default_colour;
        pen_known = true;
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

// The bytes that would turn pen (unknown where pen_known is false) into wanted's rendition;
// none where nothing is wanted.
int pen_cost(const TerminalSequences& sequences, TerminalCell pen, bool pen_known, const TerminalCell* wanted)
{
    if (wanted == nullptr) return 0;
    ByteCount count;
    set_pen(sequences, *wanted, pen, pen_known, count);
    return count.length;
}

// Appends text, without its padding, times times.
void add(Motion& motion, const char* text, int times = 1)
{
    for (int i = 0; i < times && motion.fits; i++)
        for (const char* c = past_padding(text); *c != '\0'; c = past_padding(c + 1)) {
            if (motion.length == motion_size) {
                motion.fits = false;
                return;
            }
            motion.bytes[motion.length++] = *c;
        }
}

void add_expanded(Motion& motion, const TerminalSequences& sequences, const char* format, int first,
                  int second = 0)
{
    add(motion, sequences.expand(format, first, second));
}

void keep_shorter(Motion& best, const Motion& candidate)
{
    if (candidate.fits && (!best.fits || candidate.length < best.length)) best = candidate;
}

// The glyphs of row's cells from column first up to column end added, where all of them are
// drawn in the pen's rendition: written again, they take the cursor across.
void add_cells(Motion& motion, const TerminalShadow& shadow, int row, int first, int end)
{
    const TerminalCell& pen = shadow.pen;
    if (!shadow.pen_known) motion.fits = false;
    for (int column = first; column < end && motion.fits; column++) {
        const TerminalCell& cell = shadow.shown.cells[row * shadow.shown.columns + column];
        if (cell.foreground != pen.foreground || cell.background != pen.background || cell.looks != pen.looks)
            motion.fits = false;
        char glyph[cp437_utf8_max + 1] = {};
        cp437_utf8(cell.glyph, glyph);
        add(motion, glyph);
    }
}

// The ways the cursor steps along a row or a column: count single steps, one counted step, or
// straight to the place (a row or a column); a sequence the terminal lacks is empty.
struct Steps {
    const char* one;
    const char* counted;
    int count;
    const char* to_place;
    int place;
};

// The shortest of the steps after what motion holds, kept in best when it is shorter.
void keep_shortest_step(Motion& best, const Motion& motion, const TerminalSequences& sequences,
                        const Steps& steps)
{
    if (steps.one[0] != '\0') {
        Motion candidate = motion;
        add(candidate, steps.one, steps.count);
        keep_shorter(best, candidate);
    }
    if (steps.counted[0] != '\0') {
        Motion candidate = motion;
        add_expanded(candidate, sequences, steps.counted, steps.count);
        keep_shorter(best, candidate);
    }
    if (steps.to_place[0] != '\0') {
        Motion candidate = motion;
        add_expanded(candidate, sequences, steps.to_place, steps.place);
        keep_shorter(best, candidate);
    }
}

// The shortest way along row from column from to column to, after what motion holds.
void along_row(Motion& motion, const TerminalSequences& sequences, const TerminalShadow& shadow, int row,
               int from, int to)
{
    if (from == to || !motion.fits) return;
    const bool forward = to > from;
    const int count = forward ? to - from : from - to;
    const char* one = forward ? sequences.right_one : sequences.left_one;
    const char* counted = forward ? sequences.right : sequences.left;
    Motion best;
    best.fits = false;
    if (forward) {
        Motion candidate = motion;
        add_cells(candidate, shadow, row, from, to);
        keep_shorter(best, candidate);
    }
    keep_shortest_step(best, motion, sequences, {one, counted, count, sequences.to_column, to});
    motion = best;
}

// The shortest way from row from to row to in the same column, after what motion holds.
void along_column(Motion& motion, const TerminalSequences& sequences, int from, int to)
{
    if (from == to || !motion.fits) return;
    const bool down = to > from;
    const int count = down ? to - from : from - to;
    const char* one = down ? sequences.down_one : sequences.up_one;
    const char* counted = down ? sequences.down : sequences.up;
    Motion best;
    best.fits = false;
    keep_shortest_step(best, motion, sequences, {one, counted, count, sequences.to_row, to});
    motion = best;
}

// From a place the cursor can start from (where it stands, the start of its row, home): down
// or up to row, then along it to column.
Motion motion_from(const TerminalSequences& sequences, const TerminalShadow& shadow, const char* start,
                   int from_row, int from_column, int row, int column)
{
    Motion motion;
    add(motion, start);
    along_column(motion, sequences, from_row, row);
    along_row(motion, sequences, shadow, row, from_column, column);
    return motion;
}

// The shortest motion from where shadow has the cursor to (row, column).
Motion best_motion(const TerminalSequences& sequences, const TerminalShadow& shadow, int row, int column)
{
    Motion best;
    if (shadow.cursor_row == row && shadow.cursor_column == column) return best;
    add_expanded(best, sequences, sequences.address, row, column);
    if (shadow.cursor_row >= 0 && shadow.cursor_column >= 0)
        keep_shorter(
            best, motion_from(sequences, shadow, "", shadow.cursor_row, shadow.cursor_column, row, column));
    if (shadow.cursor_row >= 0 && sequences.line_start[0] != '\0')
        keep_shorter(best,
                     motion_from(sequences, shadow, sequences.line_start, shadow.cursor_row, 0, row, column));
    if (sequences.home[0] != '\0')
        keep_shorter(best, motion_from(sequences, shadow, sequences.home, 0, 0, row, column));
    return best;
}

void move_to(const TerminalSequences& sequences, int row, int column, TerminalShadow& shadow,
             TerminalOutput& out)
{
    const Motion best = best_motion(sequences, shadow, row, column);
    append_bytes(out, best.bytes, best.length);
    shadow.cursor_row = row;
    shadow.cursor_column = column;
}

bool restores_pen(const TerminalSequences& sequences)
{
    // DECRC (ESC 8) gives the rendition back with the place; the ANSI.SYS form (ESC [ u) only
    // the place.
    return std::strcmp(past_padding(sequences.cursor_back), "\0338") == 0;
}

bool same_rendition(const TerminalCell& a, const TerminalCell& b)
{
    return a.foreground == b.foreground && a.background == b.background && a.looks == b.looks;
}

int text_length(const char* text)
{
    ByteCount count;
    terminal_append(count, text);
    return count.length;
}

// Whether every change from (row, column) to the picture's end is drawn in the pen's rendition.
bool drawn_in_pen(const TerminalPicture& picture, const TerminalShadow& shadow, int row, int column)
{
    for (int at = row * picture.columns + column; at < picture.rows * picture.columns; at++)
        if (!(picture.cells[at] == shadow.shown.cells[at]) && !same_rendition(picture.cells[at], shadow.pen))
            return false;
    return true;
}

// The bytes from the kept place to (row, column): the restore, then the shortest motion from
// the place and in the rendition it gives back.
int length_from_kept(const TerminalSequences& sequences, TerminalShadow& shadow, int row, int column)
{
    // The shadow as the restore leaves it, tried in place (it is too large to copy).
    const int from_row = shadow.cursor_row;
    const int from_column = shadow.cursor_column;
    const TerminalCell pen = shadow.pen;
    shadow.cursor_row = shadow.kept.row;
    shadow.cursor_column = shadow.kept.column;
    shadow.pen = shadow.kept_pen;
    const int length =
        text_length(sequences.cursor_back) + best_motion(sequences, shadow, row, column).length;
    shadow.cursor_row = from_row;
    shadow.cursor_column = from_column;
    shadow.pen = pen;
    return length;
}

// The cursor restored to the kept place, with the rendition where the restore gives it back.
void restore_kept(const TerminalSequences& sequences, TerminalShadow& shadow, TerminalOutput& out)
{
    terminal_append(out, sequences.cursor_back);
    shadow.cursor_row = shadow.kept.row;
    shadow.cursor_column = shadow.kept.column;
    shadow.pen = shadow.kept_pen;
    if (!restores_pen(sequences)) shadow.pen_known = false;
}

// How the changes away from the row the cursor ends on are reached, and the cursor brought back.
enum Excursion {
    excursion_undecided,
    excursion_saved,   // the cursor's place saved before leaving, restored at the end
    excursion_parked,  // gone there from the kept place, which stays kept
    excursion_park,    // the place where the changes begin is to be saved and kept
    excursion_direct,  // gone there and come back by motion alone
};

// At a change on another row than the one the cursor ends on, at (row, column), the rendition
// known: how to go there and come back. Saving the cursor's place needs it known, on its row.
Excursion leave_cursor_row(const TerminalSequences& sequences, const TerminalPicture& picture, int row,
                           int column, TerminalShadow& shadow, TerminalOutput& out)
{
    if (sequences.cursor_keep[0] == '\0' || sequences.cursor_back[0] == '\0') return excursion_undecided;
    if (picture.cursor_look == cursor_hidden || row == picture.cursor_row || !shadow.pen_known)
        return excursion_undecided;
    // Keys typed change the status line below at the same place each time: with that place
    // kept in the typing's rendition, the way there is the restore, and the way back the
    // addressing of the cursor (with the restore first where the colours changed on the way).
    const bool on_row = shadow.cursor_row == picture.cursor_row && shadow.cursor_column >= 0;
    const bool again = shadow.below.known && shadow.below.row == row && shadow.below.column == column;
    const bool below = row > picture.cursor_row;
    if (below) shadow.below = TerminalPlace{true, row, column};
    if (below && restores_pen(sequences)) {
        const int rc = text_length(sequences.cursor_back);
        const int back =
            text_length(sequences.expand(sequences.address, picture.cursor_row, picture.cursor_column)) +
            (drawn_in_pen(picture, shadow, row, column) ? 0 : rc);
        // Else: saving the cursor's place, going there and restoring it, where the cursor
        // stands on its row; or going there and back by motion alone.
        const int there = best_motion(sequences, shadow, row, column).length;
        const int other = on_row ? text_length(sequences.cursor_keep) + there + rc : there + back;
        const bool kept_here = shadow.kept.known && shadow.kept.row == row && shadow.kept.column == column;
        const bool typing_look = same_rendition(picture.cells[row * picture.columns + column], shadow.pen);
        // A change beginning at the same place twice running keeps that place, though the
        // kept one would reach it too: the changes after are likely to begin there again.
        if (again && !kept_here && typing_look) return excursion_park;
        if (shadow.kept.known && same_rendition(shadow.kept_pen, shadow.pen) &&
            length_from_kept(sequences, shadow, row, column) + back <= other) {
            restore_kept(sequences, shadow, out);
            return excursion_parked;
        }
    }
    if (!on_row) return excursion_direct;
    terminal_append(out, sequences.cursor_keep);
    shadow.kept = TerminalPlace{true, shadow.cursor_row, shadow.cursor_column};
    shadow.kept_pen = shadow.pen;
    return excursion_saved;
}

// To the cursor's last place: through the kept place where that is no longer than going
// straight there, counting the bytes that would then give the cursor wanted's rendition
// (nothing wanted: the motion only).
void move_to_end(const TerminalSequences& sequences, const TerminalPicture& picture,
                 const TerminalCell* wanted, TerminalShadow& shadow, TerminalOutput& out)
{
    if (shadow.kept.known) {
        const int direct = best_motion(sequences, shadow, picture.cursor_row, picture.cursor_column).length +
                           pen_cost(sequences, shadow.pen, shadow.pen_known, wanted);
        const int through_kept =
            length_from_kept(sequences, shadow, picture.cursor_row, picture.cursor_column) +
            pen_cost(sequences, shadow.kept_pen, restores_pen(sequences), wanted);
        if (through_kept <= direct) restore_kept(sequences, shadow, out);
    }
    move_to(sequences, picture.cursor_row, picture.cursor_column, shadow, out);
}

// A screen cleared by the terminal, in its default colours: every cell still to be drawn, and
// nothing known of the cursor's look.
void clear_screen(const TerminalSequences& sequences, const TerminalPicture& picture, TerminalShadow& shadow,
                  TerminalOutput& out)
{
    terminal_append(out, sequences.reset);
    shadow.pen = TerminalCell{' ', terminal_default_colour, terminal_default_colour, 0};
    shadow.pen_known = true;
    shadow.cursor_row = -1;
    shadow.cursor_column = -1;
    shadow.cursor_look = -1;
    // Drawn whole (at start, after a resize, after a command had the terminal): the place the
    // terminal keeps is not known to be the writer's.
    shadow.kept.known = false;
    shadow.below.known = false;
    if (sequences.clear[0] != '\0') {
        terminal_append(out, sequences.clear);
        shadow.cursor_row = 0;
        shadow.cursor_column = 0;
    }
    shadow.shown.rows = picture.rows;
    shadow.shown.columns = picture.columns;
    const TerminalCell cleared{' ', terminal_default_colour, terminal_default_colour, 0};
    for (int i = 0; i < picture.rows * picture.columns; i++) shadow.shown.cells[i] = cleared;
    shadow.known = true;
}

// The normal cursor is an underline and the insert cursor a block, both blinking, through the
// terminal's cursor style where it has one; elsewhere its normal and its very visible cursor.
// The cursor is made visible before its style is set, as making it visible may stop it
// blinking.
void show_cursor_look(const TerminalSequences& sequences, int look, TerminalShadow& shadow,
                      TerminalOutput& out)
{
    if (look == shadow.cursor_look) return;
    const bool was_visible = shadow.cursor_look == cursor_normal || shadow.cursor_look == cursor_block;
    shadow.cursor_look = look;
    if (look == cursor_hidden) {
        terminal_append(out, sequences.hide_cursor);
        return;
    }
    const char* shape = look == cursor_block ? sequences.block_shape : sequences.underline_shape;
    if (shape[0] != '\0') {
        if (!was_visible) terminal_append(out, sequences.normal_cursor);
        terminal_append(out, shape);
        shadow.shape_changed = true;
        return;
    }
    terminal_append(out, look == cursor_block && sequences.visible_cursor[0] != '\0'
                             ? sequences.visible_cursor
                             : sequences.normal_cursor);
}

}  // namespace

void terminal_shadow_forget(TerminalShadow& shadow)
{
    shadow.known = false;
    shadow.pen_known = false;
    shadow.cursor_row = -1;
    shadow.cursor_column = -1;
    shadow.cursor_look = -1;
}

void terminal_write_changes(const TerminalSequences& sequences, const TerminalPicture& picture,
                            TerminalShadow& shadow, TerminalOutput& out)
{
    terminal_write_rows(sequences, picture, shadow, out, 0, picture.rows);
}

void terminal_write_rows(const TerminalSequences& sequences, const TerminalPicture& picture,
                         TerminalShadow& shadow, TerminalOutput& out, int first_row, int end_row)
{
    if (!shadow.known || shadow.shown.rows != picture.rows || shadow.shown.columns != picture.columns) {
        clear_screen(sequences, picture, shadow, out);
        first_row = 0;
        end_row = picture.rows;
    }
    if (first_row < 0) first_row = 0;
    if (end_row > picture.rows) end_row = picture.rows;
    Excursion excursion = excursion_undecided;
    // The rendition the cursor had on its row when the changes left it: the one to type on in.
    TerminalCell typing_pen = {};
    static_assert(sizeof(TerminalCell) == 4, "cells compare as bytes");
    for (int row = first_row; row < end_row; row++) {
        // Most rows of most pictures are as shown: passed over whole.
        const int first = row * picture.columns;
        if (std::memcmp(picture.cells + first, shadow.shown.cells + first,
                        static_cast<size_t>(picture.columns) * sizeof(TerminalCell)) == 0)
            continue;
        for (int column = 0; column < picture.columns; column++) {
            const int at = row * picture.columns + column;
            const TerminalCell& cell = picture.cells[at];
            if (cell == shadow.shown.cells[at]) continue;
            const bool last_column = column == picture.columns - 1;
            if (sequences.last_cell_scrolls && last_column && row == picture.rows - 1) continue;
            if (out.length + cell_bytes_max > terminal_output_size) terminal_flush(out);
            if (excursion == excursion_undecided) {
                typing_pen = shadow.pen;
                excursion = leave_cursor_row(sequences, picture, row, column, shadow, out);
            }
            move_to(sequences, row, column, shadow, out);
            set_pen(sequences, cell, shadow.pen, shadow.pen_known, out);
            if (excursion == excursion_park) {
                terminal_append(out, sequences.cursor_keep);
                shadow.kept = TerminalPlace{true, row, column};
                shadow.kept_pen = shadow.pen;
                excursion = excursion_parked;
            }
            char glyph[cp437_utf8_max];
            append_bytes(out, glyph, cp437_utf8(cell.glyph, glyph));
            shadow.shown.cells[at] = cell;
            shadow.cursor_column = column + 1;
            // After the last column the terminal's cursor has gone on to the next row, or
            // waits there to wrap.
            if (last_column && sequences.last_cell_scrolls) {
                shadow.cursor_row = row + 1;
                shadow.cursor_column = 0;
            } else if (last_column) {
                shadow.cursor_column = -1;
            }
        }
    }
    if (picture.cursor_look != cursor_hidden)
        move_to_end(sequences, picture, excursion == excursion_undecided ? nullptr : &typing_pen, shadow,
                    out);
    show_cursor_look(sequences, picture.cursor_look, shadow, out);
}

void terminal_append(TerminalOutput& out, const char* text)
{
    if (text == nullptr) return;
    for (const char* c = past_padding(text); *c != '\0' && out.length < terminal_output_size;
         c = past_padding(c + 1))
        out.bytes[out.length++] = *c;
}

void terminal_flush(TerminalOutput& out)
{
    if (!out.to_fd) return;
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
