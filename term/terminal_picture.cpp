// Display memory, border and cursor as the cells of the terminal.
#include "term/terminal_picture.h"

#include "term/cell_style.h"

namespace {

// The overscan border: an empty cell on the border colour (nothing to show without colours).
TerminalCell border_cell(uint8_t border, int colours)
{
    TerminalCell cell = plain_cell;
    // Without colours the border is a plain blank.
    if (colours == 0) return cell;
    cell.foreground = 0;
    cell.background = terminal_colour_of_pc(border, colours);
    return cell;
}

int cursor_look_of(const PcCursor& cursor)
{
    // The cursor is hidden when its start line is below its end line, or when the start line has
    // bit 0x20 set.
    if (cursor.start_line > cursor.end_line || (cursor.start_line & 0x20) != 0) return cursor_hidden;
    if (cursor.row < 0 || cursor.row >= pc_rows || cursor.column < 0 || cursor.column >= pc_columns)
        return cursor_hidden;
    // The normal cursor covers the lowest two scan lines; a taller one is the insert block.
    return cursor.end_line - cursor.start_line >= 3 ? cursor_block : cursor_normal;
}

}  // namespace

TerminalCell terminal_cell_of(uint8_t character, uint8_t attribute, int colours)
{
    const CellStyle style = cell_style(attribute, colours);
    TerminalCell cell = plain_cell;
    // A 0 byte shows as a blank, which keeps composed glyphs nonzero.
    cell.glyph = character == 0 || style.invisible ? ' ' : character;
    cell.foreground = style.foreground;
    cell.background = style.background;
    cell.looks =
        static_cast<uint8_t>((style.bold ? look_bold : 0) | (style.blink ? look_blink : 0) |
                             (style.underline ? look_underline : 0) | (style.reverse ? look_reverse : 0));
    return cell;
}

void terminal_picture_compose(const uint8_t* memory, uint8_t border, const PcCursor& cursor, int colours,
                              int rows, int columns, TerminalPicture& picture)
{
    // Columns are clamped to 1..terminal_cells_max, and rows so that rows times columns fits the
    // cell array. With 300 columns, rows_max is 65536/300 = 218, so a 400-row terminal gets 218
    // rows.
    picture.columns = columns < 1 ? 1 : columns > terminal_cells_max ? terminal_cells_max : columns;
    const int rows_max = terminal_cells_max / picture.columns;
    picture.rows = rows < 1 ? 1 : rows > rows_max ? rows_max : rows;
    const int count = picture.rows * picture.columns;
    // The test uses the unclamped size. A terminal below 80x25 shows a blank screen (attribute
    // 0x07) with the notice on its top row, cut at the width.
    if (rows < pc_rows || columns < pc_columns) {
        const TerminalCell blank = terminal_cell_of(' ', 0x07, colours);
        for (int i = 0; i < count; i++) picture.cells[i] = blank;
        for (int i = 0; i < picture.columns && too_small_notice[i] != '\0'; i++)
            picture.cells[i].glyph = static_cast<uint8_t>(too_small_notice[i]);
        picture.cursor_look = cursor_hidden;
        return;
    }
    const TerminalCell around = border_cell(border, colours);
    for (int row = 0; row < picture.rows; row++)
        for (int column = 0; column < picture.columns; column++) {
            TerminalCell& cell = picture.cells[row * picture.columns + column];
            // Every cell beyond the 80x25 area takes the border colour.
            if (row >= pc_rows || column >= pc_columns) {
                cell = around;
                continue;
            }
            // Each cell is two bytes, character then attribute, 80 cells a row. Row 1, column 0 is
            // at 160.
            const int at = (row * pc_columns + column) * 2;
            cell = terminal_cell_of(memory[at], memory[at + 1], colours);
        }
    picture.cursor_look = cursor_look_of(cursor);
    picture.cursor_row = cursor.row;
    picture.cursor_column = cursor.column;
}

bool terminal_picture_warning(const char* text, int colours, TerminalPicture& picture)
{
    // There must be at least one row below the 25 and the full 80 columns.
    if (picture.rows <= pc_rows || picture.columns < pc_columns) return false;
    TerminalCell look = terminal_cell_of(' ', 0x4F, colours);
    if (colours == 0) look.looks = look_reverse;
    const int below = picture.rows - pc_rows;
    // With two or more spare rows the warning goes on the second-to-last row, leaving the last one
    // for the status line. At 27 rows it lands on row 25; at 26 rows, on row 25, the last.
    TerminalCell* row = picture.cells + (picture.rows - (below >= 2 ? 2 : 1)) * picture.columns;
    bool ended = false;
    for (int column = 0; column < picture.columns; column++) {
        // Once the terminator is seen, text is read no further and the rest of the row stays
        // blank.
        ended = ended || text[column] == '\0';
        row[column] = look;
        if (!ended) row[column].glyph = static_cast<uint8_t>(text[column]);
    }
    return true;
}
