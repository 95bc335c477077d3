// The terminal writer fed pictures the test composes.
#include "tests/terminal_writer_fixture.h"

namespace {

// The shadow, picture and output exist once for the whole binary and every fixture binds
// references to them, so SetUp must reset them or a test would start from what the previous test
// sent.
TerminalShadow shared_shadow;
TerminalPicture shared_picture;
TerminalOutput shared_output;

}  // namespace

TerminalWriterFixture::TerminalWriterFixture()
    : shadow(shared_shadow), picture(shared_picture), output(shared_output)
{
}

void TerminalWriterFixture::SetUp()
{
    // A forgotten shadow makes the next write draw the whole picture, from reset and clear
    // onwards.
    terminal_shadow_forget(shadow);
    output.to_fd = false;
    output.length = 0;
}

void TerminalWriterFixture::blank(int rows, int columns)
{
    picture.rows = rows;
    picture.columns = columns;
    // Only the first rows x columns cells are set, since put indexes by the current width.
    for (int i = 0; i < rows * columns; i++) picture.cells[i] = plain_cell;
    place_cursor(0, 0, cursor_normal);
}

void TerminalWriterFixture::put(int row, int column, TerminalCell cell, char glyph)
{
    // The glyph argument replaces cell.glyph, so a test passes yellow_on_blue for its colours and
    // looks with any glyph.
    cell.glyph = static_cast<uint8_t>(glyph);
    // Row-major by the current width: in a 3x10 picture, cell (2, 5) is index 25.
    picture.cells[row * picture.columns + column] = cell;
}

void TerminalWriterFixture::place_cursor(int row, int column, int look)
{
    picture.cursor_row = row;
    picture.cursor_column = column;
    picture.cursor_look = look;
}

std::string TerminalWriterFixture::write()
{
    // Cleared first so the string holds only this call's bytes; an empty result means the terminal
    // already matches the picture.
    output.length = 0;
    terminal_write_changes(sequences, picture, shadow, output);
    return std::string(output.bytes, static_cast<size_t>(output.length));
}
