// The status line's fields, left to right, and the help hint at the right end.
#include "term/terminal_status.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr TerminalCell status_cell{' ', terminal_default_colour, terminal_default_colour, 0};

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

void put_mode(StatusRow& row, const PcStatus& status, const PcPace& pace)
{
    char text[64];
    if (status.mode == run_quiet) {
        put_field(row, "QUIET");
    } else if (status.mode == run_recording) {
        put_field(row, "REC");
    } else if (pace.keys_per_second == 0) {
        std::snprintf(text, sizeof text, "PLAY %u/%u unpaced", status.key, status.keys);
        put_field(row, text);
    } else {
        std::snprintf(text, sizeof text, "PLAY %u/%u %u/s", status.key, status.keys, pace.keys_per_second);
        put_field(row, text);
    }
}

}  // namespace

void terminal_status_compose(const PcStatus& status, const PcPace& pace, const PcCursor& cursor, int colours,
                             TerminalPicture& picture)
{
    if (!status.published || picture.rows <= pc_rows || picture.columns < pc_columns) return;
    StatusRow row{&picture.cells[(picture.rows - 1) * picture.columns], picture.columns};
    for (int column = 0; column < row.columns; column++) row.cells[column] = status_cell;
    char text[64];
    put_mode(row, status, pace);
    if (status.history && status.mode == run_recording) {
        std::snprintf(text, sizeof text, "UNDO %u REDO %u", static_cast<unsigned>(status.undo_steps),
                      static_cast<unsigned>(status.redo_steps));
        put_field(row, text);
    }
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
    std::snprintf(text, sizeof text, "%d,%d", cursor.row + 1, cursor.column + 1);
    put_field(row, text);
    std::snprintf(text, sizeof text, " A%d ", status.attribute);
    put_field(row, text, terminal_cell_of(' ', status.attribute, colours));
    const int hint_length = static_cast<int>(std::strlen(status_help_hint));
    row.next = row.next + 2 > row.columns - hint_length ? row.next + 2 : row.columns - hint_length;
    put_text(row, status_help_hint);
}
