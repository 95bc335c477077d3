// The line commands: which row lands where, inside the box and on the whole screen; the refusals
// when text would be pushed off the box's bottom row or the row is not one of the box's; the
// positioning keys of move and copy; the cursor afterwards.
#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/command_harness.h"

using namespace std::string_literals;

namespace {

// Each case expects the colours to still give this attribute after the command, and expect_rows
// uses it for every row a command blanks.
constexpr uint8_t current_attribute = 0x43;   // the colours 3 on 4 of every case
// Used for the blank bottom row that prepare writes and for the single character the refusal cases
// put at the box's bottom-right cell.
constexpr uint8_t prepared_attribute = 0x5A;  // the blank bottom row a case prepares
// Source values in expect_rows are pattern rows when positive; 0 and -1 stand for the two kinds of
// blank row, so neither collides with the pattern's rows.
constexpr int blank = 0;                      // a row of blanks in the current attribute
constexpr int prepared = -1;                  // the prepared blank row

using namespace journal_keys;

// The box, the display, the colours and the cursor come from CommandTest; each case first calls
// prepare and then compares the display against a list of source rows with expect_rows.
class LineCommandsTest : public CommandTest {
protected:
    // The pattern on the display, the box, the colours 3 on 4, and the cursor.
    void prepare(const BoxRegion& region, std::pair<int, int> cursor, bool blank_bottom_row)
    {
        // The pattern goes down first so every cell has a known source row before the bottom row
        // is overwritten.
        fill_display_with_pattern();
        // The box is set before the blank row is written, because that row's position and width
        // come from the box's bottom, left and right.
        box = region;
        // The blank row is right - left + 1 cells wide; the cases treat BoxRegion{} as rows 1-25,
        // so on the whole screen this blanks row 25.
        if (blank_bottom_row)
            show_text(box.bottom, box.left, std::string(box.right - box.left + 1, ' '), prepared_attribute);
        // Foreground 3 and background 4 give current_attribute; the border 5 is checked on the
        // adapter after each command.
        set_colours(3, 4, 5);
        set_cursor(cursor.first, cursor.second);
    }

    // Each row of the box shows the box columns of the pattern's row sources[row - top] (or a
    // blank row); every cell outside the box is the pattern's.
    void expect_rows(const std::vector<int>& sources)
    {
        // One source entry per box row is required; a case with the wrong count fails here instead
        // of indexing sources out of range.
        ASSERT_EQ(static_cast<int>(sources.size()), box.bottom - box.top + 1);
        // The whole screen is checked, so a command that writes outside the box's rows or columns
        // is caught.
        for (int row = 1; row <= pc_rows; row++)
            for (int column = 1; column <= pc_columns; column++) {
                const bool inside = box_holds(row, column);
                // A cell outside the box takes its own row as source, which means the untouched
                // pattern.
                const int source = inside ? sources[row - box.top] : row;
                uint8_t character = ' ';
                // For a non-positive source the cell is a space: 0 gives current_attribute and -1
                // gives prepared_attribute.
                uint8_t attribute = source == blank ? current_attribute : prepared_attribute;
                // A positive source copies the pattern of that row at the same column, because
                // line commands move rows only vertically.
                if (source > 0) {
                    character = pattern_char(source, column);
                    attribute = pattern_attr(source, column);
                }
                // ASSERT stops at the first wrong cell and names it, rather than reporting every
                // one of the 2000 cells.
                ASSERT_EQ(cell_char(row, column), character) << "row " << row << " column " << column;
                ASSERT_EQ(cell_attr(row, column), attribute) << "row " << row << " column " << column;
            }
    }

    static bool box_holds(int row, int column)
    {
        // Bounds are inclusive, so the box's edge rows and columns count as inside.
        return row >= box.top && row <= box.bottom && column >= box.left && column <= box.right;
    }
};

// The rows top..bottom in order, with some replaced: {row, source} pairs.
std::vector<int> rows_of(int top, int bottom, std::vector<std::pair<int, int>> changes)
{
    // Starts from the identity: row r shows row r.
    std::vector<int> rows;
    for (int row = top; row <= bottom; row++) rows.push_back(row);
    // Each row named in changes must lie in top..bottom. Later pairs overwrite earlier ones, for
    // example rows_of(5, 12, {{12, 11}}) gives 5..11 and then 11.
    for (const auto& [row, source] : changes) rows[row - top] = source;
    return rows;
}

// Rows first..last take the rows from source on, in order.
std::vector<std::pair<int, int>> shifted(int first, int last, int source)
{
    std::vector<std::pair<int, int>> changes;
    // For example, shifted(6, 25, 5) gives {6,5}, {7,6} … {25,24}, which is every row showing the
    // one above it. shifted(5, 5, blank) gives the single pair {5,0}. When first > last the list
    // is empty.
    for (int row = first; row <= last; row++) changes.push_back({row, source++});
    return changes;
}

std::vector<std::pair<int, int>> operator+(std::vector<std::pair<int, int>> a,
                                           const std::vector<std::pair<int, int>>& b)
{
    // Plain concatenation; rows_of applies the pairs in order, so on a repeated row the right
    // operand wins.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(LineCommandsTest, RowsMoveInsideTheBox)
{
    struct Case {
        const char* name;
        uint8_t scan;
        std::string keys;
        BoxRegion box;
        std::pair<int, int> cursor;
        bool blank_bottom_row;
        std::vector<int> rows;  // what each row of the box shows afterwards
        std::pair<int, int> cursor_after;
    };
    // The default region is treated as the whole screen, rows 1-25.
    const BoxRegion screen{};
    // Fields are box mode, top, left, bottom and right, so this is rows 5-12, columns 10-30.
    const BoxRegion framed{true, 5, 10, 12, 30};
    // Trace of "insert": rows 6-25 show rows 5-24, row 5 turns blank, and the old row 25 falls
    // off, which is allowed because it is the prepared blank row. "insert in a box" places the
    // cursor at column 40, right of the box, and still works, so only the cursor's row matters. In
    // "move down", Escape, x and F2 are mixed among the five Downs and do not count as moves or
    // ring a bell. Move and copy leave the cursor in the box's left column.
    const Case cases[] = {
        {"insert",
         scan_i,
         "",
         screen,
         {5, 7},
         true,
         rows_of(1, 25, shifted(6, 25, 5) + shifted(5, 5, blank)),
         {5, 7}},
        {"insert on the bottom row",
         scan_i,
         "",
         screen,
         {25, 7},
         true,
         rows_of(1, 25, {{25, blank}}),
         {25, 7}},
        {"insert in a box",
         scan_i,
         "",
         framed,
         {7, 40},
         true,
         rows_of(5, 12, shifted(8, 12, 7) + shifted(7, 7, blank)),
         {7, 40}},
        {"repeat", scan_r, "", screen, {5, 7}, true, rows_of(1, 25, shifted(6, 25, 5)), {5, 7}},
        {"repeat in a box", scan_r, "", framed, {12, 20}, true, rows_of(5, 12, {}), {12, 20}},
        {"delete",
         scan_d,
         "",
         screen,
         {10, 7},
         false,
         rows_of(1, 25, shifted(10, 24, 11) + shifted(25, 25, blank)),
         {10, 7}},
        {"delete the bottom row",
         scan_d,
         "",
         screen,
         {25, 80},
         false,
         rows_of(1, 25, {{25, blank}}),
         {25, 80}},
        {"delete in a box",
         scan_d,
         "",
         framed,
         {7, 3},
         false,
         rows_of(5, 12, shifted(7, 11, 8) + shifted(12, 12, blank)),
         {7, 3}},
        {"move down",
         scan_m,
         down + down + "\x1b" + down + "x" + down + extended_key(scan_f2) + down + "\r",
         screen,
         {5, 7},
         false,
         rows_of(1, 25, shifted(5, 9, 6) + shifted(10, 10, 5)),
         {10, 1}},
        {"move up",
         scan_m,
         up + up + up + up + up + "\r",
         screen,
         {10, 7},
         false,
         rows_of(1, 25, shifted(5, 5, 10) + shifted(6, 10, 5)),
         {5, 1}},
        {"move in place", scan_m, "\r", screen, {7, 7}, false, rows_of(1, 25, {}), {7, 1}},
        {"move in a box, up round to its bottom row",
         scan_m,
         up + "\r",
         framed,
         {5, 20},
         false,
         rows_of(5, 12, shifted(5, 11, 6) + shifted(12, 12, 5)),
         {12, 10}},
        {"move in a box, sideways and down",
         scan_m,
         extended_key(scan_left) + extended_key(scan_left) + extended_key(scan_right) + down + down + "\r",
         framed,
         {6, 10},
         false,
         rows_of(5, 12, shifted(6, 6, 7) + shifted(7, 7, 6)),
         {7, 10}},
        {"copy down",
         scan_n,
         down + down + down + down + down + "\r",
         screen,
         {5, 7},
         true,
         rows_of(1, 25, shifted(10, 10, 5) + shifted(11, 25, 10)),
         {10, 1}},
        {"copy up",
         scan_n,
         up + up + up + up + up + "\r",
         screen,
         {10, 7},
         true,
         rows_of(1, 25, shifted(5, 5, 10) + shifted(6, 25, 5)),
         {5, 1}},
        {"copy in a box", scan_n, down + "\r", framed, {11, 10}, true, rows_of(5, 12, {{12, 11}}), {12, 10}},
    };
    // The fixture is reused across the cases, and prepare resets the display, box, colours and
    // cursor for each one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.box, c.cursor, c.blank_bottom_row);
        // The prepared bottom row is what the box's bottom row held, for the rows that keep it.
        std::vector<int> rows = c.rows;
        // Only the cases that prepared the bottom row change their expectation here; in the delete
        // cases the bottom row still holds the pattern.
        if (c.blank_bottom_row)
            for (int& source : rows)
                if (source == c.box.bottom) source = prepared;
        // Bells are counted from here, so any beep from the command or from an ignored key fails
        // the case.
        const int bells = bell_count();
        // The extra keys answer the positioning prompt of move and copy; insert, repeat and delete
        // take none.
        ASSERT_TRUE(press_alt(c.scan, c.keys));
        expect_rows(rows);
        EXPECT_EQ(cursor_position(), c.cursor_after);
        // Successful commands must not ring the bell.
        EXPECT_EQ(bell_count(), bells);
        EXPECT_EQ(colours.attribute, current_attribute);
        EXPECT_EQ(pc.adapter.border, 5);
        // A count of 0 shows that the command took every key the case supplied.
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

// Every refusal leaves the picture exactly as it was and rings one bell. Insert, repeat and copy
// refuse when non-blank text sits at the box's bottom-right cell. Every command refuses on a row
// outside the box, such as row 4 of the frame or rows 13 and 20 below the box. A move or copy from
// the frame still takes its positioning keys, and then the cursor is in the box's left column.
TEST_F(LineCommandsTest, TextInTheBottomRowOrARowOutsideTheBoxRefuses)
{
    struct Case {
        const char* name;
        uint8_t scan;
        std::string keys;
        BoxRegion box;
        std::pair<int, int> cursor;
        const char* bottom_row_text;  // put at the bottom row's right column over a blank row
        std::pair<int, int> cursor_after;
    };
    const BoxRegion screen{};
    const BoxRegion framed{true, 5, 10, 12, 30};
    const Case cases[] = {
        {"insert", scan_i, "", screen, {5, 7}, "x", {5, 7}},
        {"repeat", scan_r, "", screen, {5, 7}, "x", {5, 7}},
        {"copy", scan_n, down + "\r", screen, {5, 7}, "x", {5, 1}},
        {"insert in a box", scan_i, "", framed, {7, 20}, "x", {7, 20}},
        {"copy in a box", scan_n, up + "\r", framed, {7, 20}, "x", {7, 10}},
        {"a character 0 is not blank", scan_i, "", framed, {7, 20}, "\0", {7, 20}},
        {"insert on the box's frame", scan_i, "", framed, {4, 20}, " ", {4, 20}},
        {"repeat below the box", scan_r, "", framed, {13, 20}, " ", {13, 20}},
        {"delete on the box's frame", scan_d, "", framed, {4, 20}, " ", {4, 20}},
        {"delete below the box", scan_d, "", framed, {20, 20}, " ", {20, 20}},
        {"move from the box's frame", scan_m, down + "\r", framed, {4, 20}, " ", {4, 10}},
        {"copy from the box's frame", scan_n, "\r", framed, {4, 20}, " ", {4, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.box, c.cursor, true);
        // The explicit length 1 makes "\0" a one-byte string holding zero, rather than an empty
        // string.
        show_text(box.bottom, box.right, std::string(c.bottom_row_text, 1), prepared_attribute);
        ScreenImage before;
        // The snapshot includes the prepared blank row and the bottom-right byte, so a refusal
        // must leave those untouched too.
        save_screen(before);
        const int bells = bell_count();
        ASSERT_TRUE(press_alt(c.scan, c.keys));
        ScreenImage after;
        save_screen(after);
        EXPECT_TRUE(same_picture(before, after));
        // Exactly one bell, not one for each key that was taken.
        EXPECT_EQ(bell_count(), bells + 1);
        EXPECT_EQ(cursor_position(), c.cursor_after);
        EXPECT_EQ(colours.attribute, current_attribute);
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

// Erase blanks row 7 from the cursor column to the box's right column in the current attribute,
// and leaves the cursor where it was.
TEST_F(LineCommandsTest, EraseBlanksFromTheCursorToTheBoxsRightColumn)
{
    struct Case {
        BoxRegion box;
        int column;
        int first_blank;  // columns first_blank..last_blank become blanks
        int last_blank;
    };
    const Case cases[] = {
        {BoxRegion{}, 1, 1, 80},
        {BoxRegion{}, 80, 80, 80},
        {BoxRegion{true, 5, 10, 12, 30}, 20, 20, 30},
        {BoxRegion{true, 5, 10, 12, 30}, 30, 30, 30},
        {BoxRegion{true, 5, 10, 12, 30}, 35, 0, -1},  // right of the box: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        prepare(c.box, {7, c.column}, false);
        ASSERT_TRUE(press_alt(scan_e));
        for (int row = 1; row <= pc_rows; row++)
            for (int column = 1; column <= pc_columns; column++) {
                // The range 0..-1 of the last case matches no column, so the whole screen is
                // expected to stay the pattern.
                const bool erased = row == 7 && column >= c.first_blank && column <= c.last_blank;
                ASSERT_EQ(cell_char(row, column), erased ? ' ' : pattern_char(row, column))
                    << row << "," << column;
                ASSERT_EQ(cell_attr(row, column), erased ? current_attribute : pattern_attr(row, column));
            }
        EXPECT_EQ(cursor_position(), std::make_pair(7, c.column));
    }
}

TEST_F(LineCommandsTest, F1ExplainsTheModeOnRowOneWhileTheRowIsChosen)
{
    // Static so that the lambda, which captures nothing, can reach it; each case clears it.
    static std::vector<std::pair<std::string, uint64_t>> shown;
    shown.clear();
    // The hook advances the fake clock to each deadline instead of sleeping, and records row 1 as
    // it stands when each wait begins.
    pc_binding.sleep_until_us = [](uint64_t when) {
        // Only the first 61 columns of row 1 are read, which is enough for each message's start.
        const std::string text = row_text(1, 1, 61);
        // Only a change of text is recorded, together with the time it first appeared, so a
        // message held over several waits counts once.
        if (shown.empty() || shown.back().first != text) shown.push_back({text, pc.now_us});
        // max keeps the clock from going back if a deadline is already past.
        pc.now_us = std::max(pc.now_us, when);
    };
    const std::pair<uint8_t, std::vector<std::string>> cases[] = {
        {scan_m,
         {"You are in MOVE LINE mode.", "Use cursor keys for positioning, hit ENTER to complete move."}},
        {scan_n,
         {"You are in COPY LINE mode.", "Use cursor keys for positioning, hit ENTER to complete copy."}},
    };
    for (const auto& [scan, messages] : cases) {
        SCOPED_TRACE(messages[0]);
        shown.clear();
        prepare(BoxRegion{}, {5, 7}, true);
        // The clock restarts at 0, so the recorded times are measured from the key press.
        pc.now_us = 0;
        // F1 shows the help while the row is being chosen; Enter then completes the command in
        // place.
        ASSERT_TRUE(press_alt(scan, extended_key(scan_f1) + "\r"));
        ASSERT_EQ(shown.size(), 2u);
        // Prefix comparison, because the 61 columns read hold the message followed by what remains
        // of the row.
        for (int i = 0; i < 2; i++) EXPECT_EQ(shown[i].first.substr(0, messages[i].size()), messages[i]);
        EXPECT_EQ(shown[1].second / 1'000'000, 3u);  // the first message stands for 3 seconds
        EXPECT_EQ(pc.now_us / 1'000'000, 8u);        // the second for 5
        // After the help, row 1 shows the pattern again.
        for (int column = 1; column <= pc_columns; column++)
            EXPECT_EQ(cell_char(1, column), pattern_char(1, column)) << "row 1 is put back";
    }
}

TEST_F(LineCommandsTest, QuietPlaybackIsSilent)
{
    key_source.quiet_playback = true;
    // With no blank bottom row, row 25 holds pattern text, so both the insert and the in-place
    // copy are refusals that would normally beep; in quiet playback the refusals are silent and
    // the screen stays unchanged.
    prepare(BoxRegion{}, {5, 7}, false);
    ASSERT_TRUE(press_alt(scan_i));
    ASSERT_TRUE(press_alt(scan_n, "\r"));
    EXPECT_EQ(bell_count(), 0);
    EXPECT_TRUE(display_shows_pattern());
}

}  // namespace

using LineCommandsJournalTest = EditorTest;

// The same keys are recorded and then replayed quietly and visibly; all three pictures must match.
// In "move", line one goes to row 3 and the cursor lands in column 1, so "!" overwrites its 'o'
// and gives "!ne". In "erase", the cursor is at column 2, so only "o" remains.
TEST_F(LineCommandsJournalTest, EachCommandRecordedAndReplayed)
{
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> expected;
    };
    // The journal takes raw keys, so each Alt command is written as its extended key.
    const std::string alt_i = extended_key(scan_i), alt_r = extended_key(scan_r),
                      alt_d = extended_key(scan_d), alt_e = extended_key(scan_e),
                      alt_m = extended_key(scan_m), alt_n = extended_key(scan_n);
    const Case cases[] = {
        {"insert", down + alt_i + "new", {"one", "new", "two", "three"}},
        {"repeat", alt_r, {"one", "one", "two", "three"}},
        {"delete", down + alt_d, {"one", "three"}},
        {"erase", extended_key(scan_right) + alt_e, {"o", "two", "three"}},
        {"move", alt_m + down + down + "\r!", {"two", "three", "!ne"}},
        {"copy", alt_n + extended_key(scan_f1) + down + down + down + "\r", {"one", "two", "three", "one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalPictures pictures =
            record_and_replay(c.keys, picture_file_of(text_picture({"one", "two", "three"})));
        EXPECT_TRUE(same_picture(text_picture(c.expected), pictures.recorded));
        EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
        EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
    }
}
