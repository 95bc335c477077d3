// Typing into the picture: the wrap rules of the full screen and of a box, the lower-right
// corner, and insert mode with its refusals.
#include <string>

#include "editor/command_loop.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

// Fixture for the single tests below; it adds nothing to EditorTest.
class TypingTest : public EditorTest {};

// One typing case: the cursor before the key and where it must stand after it, with box_mode
// choosing whether the box of rows 5-10, columns 20-40 is set once the loop waits.
struct TypingCase {
    const char* name;
    bool box_mode;
    int row, column;  // cursor before the key
    int want_row, want_column;
};

// Box rows 5-10, columns 20-40 when box_mode.
constexpr TypingCase typing_cases[] = {
    {"full screen: column 80 continues on the next row", false, 10, 80, 11, 1},
    {"full screen: the corner goes home without a scroll", false, 25, 80, 1, 1},
    {"full screen: inside a row", false, 3, 5, 3, 6},
    {"box: its right column continues on the next box row", true, 7, 40, 8, 20},
    {"box: its corner goes to its upper-left corner", true, 10, 40, 5, 20},
    {"box: inside a row", true, 7, 30, 7, 31},
};

// Runs each of typing_cases through the command loop with the one key 'k'.
class TypingWrapTest : public EditorTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingWrapTest, WritesAndMovesOn)
{
    const TypingCase& c = GetParam();
    // Foreground 14 on background 1 gives the attribute 1 << 4 | 14 = 0x1E that the typed cell
    // must carry.
    set_colours(14, 1, 0);
    set_cursor(1, 1);
    // The '!' at row 1, column 1 would leave row 1 if typing scrolled the screen, so its staying
    // there shows that no scroll happened.
    put_char('!');  // row 1 marks a scroll
    set_cursor(c.row, c.column);
    const bool in_box = c.box_mode;
    // The box is set only when the loop waits for the key, because the loop turns box mode off
    // when it starts.
    type_when_waiting("k", [in_box] {
        if (in_box) box = BoxRegion{true, 5, 20, 10, 40};
    });
    EXPECT_EQ(run_command_loop(), -1);
    // The character lands on the cell the cursor started on; only the cursor then moves by the
    // wrap rule.
    EXPECT_EQ(cell_char(c.row, c.column), 'k') << c.name;
    EXPECT_EQ(cell_attr(c.row, c.column), 0x1E) << c.name;
    EXPECT_EQ(cursor_position(), std::make_pair(c.want_row, c.want_column)) << c.name;
    // A case that types on row 1 could overwrite the mark itself, so the mark is checked only for
    // the other rows.
    if (c.row != 1) {
        EXPECT_EQ(cell_char(1, 1), '!') << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Wraps, TypingWrapTest, ::testing::ValuesIn(typing_cases));

// At the lower-right corner byte 7 is stored as a character, and the bell count stays at 0.
TEST_F(TypingTest, TheCornerTakesTheBellCharacterAsData)
{
    set_cursor(25, 80);
    type_key(7);
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(cell_char(25, 80), 7);
    EXPECT_EQ(bell_count(), 0);
}

// ESC (27) and 3 become characters at columns 4 and 5, but the 7 at column 6 rings the bell once
// and leaves that cell blank.
TEST_F(TypingTest, ControlCharactersAreTypedAndTheBellRingsElsewhere)
{
    set_cursor(4, 4);
    type_key(27);
    type_key(3);
    type_key(7);
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(cell_char(4, 4), 27);
    EXPECT_EQ(cell_char(4, 5), 3);
    EXPECT_EQ(cell_char(4, 6), ' ');
    EXPECT_EQ(bell_count(), 1);
}

// Fills row r with the letters a, b, c, ... and the attribute of the column.
void fill_row(int r)
{
    for (int c = 1; c <= 80; c++) {
        set_cursor(r, c);
        write_char_attr(static_cast<uint8_t>('a' + (c - 1) % 26), static_cast<uint8_t>(c));
    }
}

// Column 40 is blanked so the box row has room. Inserting at 25 moves each of columns 25-39 one
// cell right: column 30 then holds the old column 29 ('c', attribute 29). Columns 41-80 stay as
// they were, and the cursor moves to 26.
TEST_F(TypingTest, InsertShiftsTheBoxRowRight)
{
    fill_row(7);
    set_cursor(7, 40);
    write_char_attr(' ', 40);
    set_colours(15, 4, 0);
    set_cursor(7, 25);
    type_extended(scan_insert);
    type_when_waiting("K", [] { box = BoxRegion{true, 5, 20, 10, 40}; });
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(cell_char(7, 25), 'K');
    // Foreground 15 on background 4 gives 0x4F.
    EXPECT_EQ(cell_attr(7, 25), 0x4F);
    for (int c = 26; c <= 40; c++) {
        EXPECT_EQ(cell_char(7, c), 'a' + (c - 2) % 26) << c;
        EXPECT_EQ(cell_attr(7, c), c - 1) << c;
    }
    for (int c = 41; c <= 80; c++) EXPECT_EQ(cell_attr(7, c), c) << c;
    EXPECT_EQ(cursor_position(), std::make_pair(7, 26));
    EXPECT_EQ(bell_count(), 0);
}

// With column 80 blanked, 'Z' at column 1 pushes columns 1-79 right. Column 80 then holds the old
// column 79, whose letter is 'a' + 78 % 26 = 'a'.
TEST_F(TypingTest, InsertInTheFullScreenShiftsUpToColumn80)
{
    fill_row(3);
    set_cursor(3, 80);
    write_char_attr(' ', 7);
    set_cursor(3, 1);
    type_extended(scan_insert);
    type_text("Z");
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(row_text(3, 1, 4), "Zabc");
    EXPECT_EQ(cell_char(3, 80), 'a' + 78 % 26);
}

// row_full keeps the letter in box column 40; otherwise that cell is blanked and the cursor
// position alone must cause the refusal.
struct RefusalCase {
    const char* name;
    int row, column;
    bool row_full;
};

constexpr RefusalCase refusal_cases[] = {
    {"the box row is full", 7, 25, true},
    {"the cursor is in the box's right column", 7, 40, false},
    {"the cursor is on the box's corner", 10, 40, false},
};

class InsertRefusalTest : public EditorTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal rings the bell once, leaves the row and the cursor where they were, and does not
// write the 'K' at all.
TEST_P(InsertRefusalTest, BeepsAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    fill_row(c.row);
    if (!c.row_full) {
        set_cursor(c.row, 40);
        write_char_attr(' ', 40);
    }
    const std::string before = row_text(c.row);
    set_cursor(c.row, c.column);
    type_extended(scan_insert);
    type_when_waiting("K", [] { box = BoxRegion{true, 5, 20, 10, 40}; });
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(row_text(c.row), before) << c.name;
    EXPECT_EQ(bell_count(), 1) << c.name;
    EXPECT_EQ(cursor_position(), std::make_pair(c.row, c.column)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Refusals, InsertRefusalTest, ::testing::ValuesIn(refusal_cases));

TEST_F(TypingTest, KeysWithoutAFunctionAreDropped)
{
    set_colours(7, 0, 0);
    set_cursor(12, 12);
    // Alt-minus and Alt-= undo and redo.
    const int dropped[] = {
        scan_shift_f1, scan_ctrl_f1 + 4, scan_alt_f1 + 9, scan_alt_1, scan_alt_1 + 9, scan_escape, 200};
    // Each value is queued as an extended key. None of them may move the cursor, write a cell or
    // ring the bell.
    for (int scan : dropped) type_extended(static_cast<uint8_t>(scan));
    type_extended(scan_a);  // Alt-A: no command
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(cursor_position(), std::make_pair(12, 12));
    for (int r = 1; r <= 25; r++) EXPECT_EQ(row_text(r), std::string(80, ' ')) << r;
    EXPECT_EQ(bell_count(), 0);
    // in_alt_command is back at 0, even after Alt-A, which has no command.
    EXPECT_EQ(key_source.in_alt_command, 0);
}

// Box and insert mode are set before the loop starts. The loop resets the box to the full screen,
// so 'k' at column 40 only moves the cursor to 41 and does not wrap to the next box row.
TEST_F(TypingTest, TheLoopStartsWithBoxAndInsertModeOff)
{
    box = BoxRegion{true, 5, 20, 10, 40};
    insert_mode = true;
    set_cursor(7, 40);
    type_text("k");
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_FALSE(box.box_mode);
    EXPECT_EQ(box.bottom, 25);
    EXPECT_EQ(box.right, 80);
    EXPECT_EQ(cursor_position(), std::make_pair(7, 41));
}

// The start line of the cursor at the first present call that sees a nonzero one.
uint8_t shape_seen_in_playback = 0;

TEST_F(TypingTest, PlaybackTypesTheJournalWithTheCursorHidden)
{
    shape_seen_in_playback = 0;
    // Only the first nonzero shape is kept, so later present calls cannot overwrite it.
    pc_binding.present = [](bool) {
        if (!shape_seen_in_playback) shape_seen_in_playback = pc.cursor.start_line;
    };
    // A three-byte journal is played back because recording is off. Its last key, '!', goes
    // nowhere visible before the end prompt.
    write_file("pic.8j", "ab!");
    key_source.journal = std::fopen("pic.8j", "rb");
    key_source.journal_length = 3;
    key_source.recording = false;
    EXPECT_EQ(run_command_loop(), -1);  // the end prompt waits for a key
    EXPECT_EQ(shape_seen_in_playback, 15);
    // The saved screen alternates character and attribute bytes, so 'a' and 'b' stand at offsets 0
    // and 2.
    EXPECT_EQ(key_source.saved_screen.bytes[0], 'a');
    EXPECT_EQ(key_source.saved_screen.bytes[2], 'b');
}

}  // namespace
