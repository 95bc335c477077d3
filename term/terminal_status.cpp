// The status line's fields, left to right, and the message or the help hint at the right end.
#include "term/terminal_status.h"

#include <cstdio>
#include <cstring>

#include "term/cell_style.h"

namespace {

constexpr TerminalCell status_cell{' ', terminal_default_colour, terminal_default_colour, 0};
constexpr int palette_cells = 16;

struct StatusRow {
    TerminalCell* cells;
    int columns;
    int next = 0;  // the column the next text goes to
};

void put_text(StatusRow& row, const char* text, TerminalCell look = status_cell)
{
    for (; *text != '\0' && row.next < row.columns; text++, row.next++) {
        look.glyph = static_cast<uint8_t>(*text);
        row.cells[row.next] = look;
    }
}

// A field, two blanks apart from the one before.
void put_field(StatusRow& row, const char* text, TerminalCell look = status_cell)
{
    if (row.next > 0) row.next += 2;
    put_text(row, text, look);
}

// The picture's cursor and the attribute, fixed in width so that nothing after them moves, in
// the attribute's colours; where those hide the text (the same colour in front and behind), in
// the terminal's own.
void put_sample(StatusRow& row, const PcStatus& status, int colours)
{
    char text[32];
    std::snprintf(text, sizeof text, " %2d,%-2d A%-3d ", status.cursor_row, status.cursor_column,
                  status.attribute);
    TerminalCell look = terminal_cell_of(' ', status.attribute, colours);
    if (colours > 0 && look.foreground == look.background) look = status_cell;
    put_text(row, text, look);
}

void put_mode(StatusRow& row, const PcStatus& status, const PcPace& pace)
{
    char text[64];
    if (status.mode == run_quiet) {
        put_field(row, "QUIET");
    } else if (status.mode == run_recording) {
        put_field(row, status.read_only ? "READ-ONLY" : status.not_journalled ? "NOT JOURNALLED" : "REC");
    } else if (status.played_out) {
        std::snprintf(text, sizeof text, "PLAY END of %u", status.keys);
        put_field(row, text);
    } else if (pace.keys_per_second == 0) {
        std::snprintf(text, sizeof text, "PLAY %u/%u unpaced", status.key, status.keys);
        put_field(row, text);
    } else {
        std::snprintf(text, sizeof text, "PLAY %u/%u %u/s", status.key, status.keys, pace.keys_per_second);
        put_field(row, text);
    }
}

// The name of each activity (the command loop has none), by PcActivity.
constexpr const char* activity_names[] = {
    nullptr,       "PAINT",       "DRAW",        "MOVE",   "COPY", "GROW",
    "MAKE WINDOW", "TEMP WINDOW", "LINE TARGET", "PROMPT", "HELP",
};
static_assert(sizeof activity_names / sizeof activity_names[0] == activity_help + 1);

// What the keys go to, where it is more than the command loop.
void put_activity(StatusRow& row, const PcStatus& status)
{
    if (status.activity > activity_help || activity_names[status.activity] == nullptr) return;
    if (status.activity == activity_prompt && status.name && status.name[0] != '\0') {
        put_field(row, status.name);
        return;
    }
    put_field(row, activity_names[status.activity]);
    if (status.activity == activity_draw) {
        const char character[] = {static_cast<char>(status.draw_character == 0 ? ' ' : status.draw_character),
                                  '\0'};
        row.next++;
        put_text(row, character);
    }
}

// The 16 colours, each a cell of its own, with F on the current foreground, B on the
// background (* on both where they are one colour).
void put_palette(StatusRow& row, uint8_t attribute, int colours)
{
    if (colours == 0) return;
    if (row.next > 0) row.next += 2;
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    for (int colour = 0; colour < palette_cells && row.next < row.columns; colour++) {
        TerminalCell cell{' ', 0, terminal_colour_of_pc(static_cast<uint8_t>(colour), colours), 0};
        // Dark marks on the light colours, white ones on the dark.
        const bool light = colour == 2 || colour == 3 || colour == 6 || colour == 7 || colour >= 9;
        cell.foreground = light ? 0 : terminal_colour_of_pc(15, colours);
        if (colour == foreground && colour == background)
            cell.glyph = '*';
        else if (colour == foreground)
            cell.glyph = 'F';
        else if (colour == background)
            cell.glyph = 'B';
        row.cells[row.next++] = cell;
    }
}

bool message_shown(const PcStatus& status, uint64_t now_us)
{
    if (status.message[0] == '\0') return false;
    // The time of day starts again at midnight.
    const uint64_t age = (now_us + microseconds_per_day - status.message_us) % microseconds_per_day;
    return age < status_message_us;
}

}  // namespace

void terminal_status_compose(const PcStatus& status, const PcPace& pace, int colours, uint64_t now_us,
                             TerminalPicture& picture)
{
    if (!status.published || picture.rows <= pc_rows || picture.columns < pc_columns) return;
    StatusRow row{&picture.cells[(picture.rows - 1) * picture.columns], picture.columns};
    for (int column = 0; column < row.columns; column++) row.cells[column] = status_cell;
    char text[64];
    put_sample(row, status, colours);
    put_mode(row, status, pace);
    if (status.history && status.mode == run_recording) {
        // Counts up to 999 keep their width, so that nothing after them moves as keys are typed.
        std::snprintf(text, sizeof text, "UNDO %-3u REDO %-3u", static_cast<unsigned>(status.undo_steps),
                      static_cast<unsigned>(status.redo_steps));
        put_field(row, text);
    }
    put_activity(row, status);
    put_field(row, status.insert ? "INS" : "OVR");
    if (status.box_mode) {
        std::snprintf(text, sizeof text, "BOX %d,%d-%d,%d", status.box_top, status.box_left,
                      status.box_bottom, status.box_right);
        put_field(row, text);
    }
    // The line style as its horizontal line, single or double.
    const char line_style[] = {'L', 'I', 'N', 'E', ' ', static_cast<char>(status.double_line ? 205 : 196),
                               '\0'};
    put_field(row, line_style);
    // Last the message, else the hint at the row's end; the palette before them only where the
    // row has room for both.
    const bool message = message_shown(status, now_us);
    const char* last = message ? status.message : status_help_hint;
    const int last_length = static_cast<int>(std::strlen(last));
    if (row.next + 2 + palette_cells + 2 + last_length <= row.columns)
        put_palette(row, status.attribute, colours);
    if (message) {
        put_field(row, last);
        return;
    }
    if (row.next + 2 + last_length > row.columns) return;
    row.next = row.columns - last_length;
    put_text(row, last);
}

int64_t terminal_status_message_wait_us(const PcStatus& status, uint64_t now_us)
{
    if (!status.published || !message_shown(status, now_us)) return -1;
    const uint64_t age = (now_us + microseconds_per_day - status.message_us) % microseconds_per_day;
    return static_cast<int64_t>(status_message_us - age);
}
