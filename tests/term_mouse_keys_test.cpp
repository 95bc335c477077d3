// Clicks and drags as keys: the table of what a report gives in each state the editor
// publishes, and the keys driving the real editor, whose journal then holds keys only.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "screen/screen.h"
#include "term/mouse_keys.h"
#include "tests/editor_harness.h"

namespace {

using Keys = std::vector<std::pair<int, int>>;

// Cursor keys as (character, scan code) pairs; character 0 marks an extended key.
const std::pair<int, int> up{0, scan_up}, down{0, scan_down}, left{0, scan_left}, right{0, scan_right};
const std::pair<int, int> home{0, scan_home}, page_up{0, scan_page_up}, end{0, scan_end},
    page_down{0, scan_page_down};
// The same arrows carrying the keypad digit as their character. Paint clicks expect these; drags
// in paint and draw expect the arrows with character 0.
const std::pair<int, int> pad_up{'8', scan_up}, pad_down{'2', scan_down}, pad_left{'4', scan_left},
    pad_right{'6', scan_right};

Keys repeated(std::pair<int, int> key, int times) { return Keys(times, key); }

// Takes the first list by value and appends the second, so expected keys read as sums such as
// Keys{page_up} + Keys{down}.
Keys operator+(Keys first, const Keys& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A report at a 1-based cell.
MouseReport at(uint8_t action, int row, int column, uint8_t button = mouse_left)
{
    // The report carries 0-based cells, so at(mouse_press, 1, 5) is row 0, column 4.
    return MouseReport{action, button, row - 1, column - 1};
}

// Published is set, because the "not published" case shows that PcStatus{} gives no keys at all;
// the other fields keep their defaults.
PcStatus editing(PcActivity activity = activity_editing)
{
    PcStatus status;
    status.published = true;
    status.activity = activity;
    return status;
}

// The box is rows 5-10, columns 20-40, in the cases' own 1-based numbering: a press at 10,40 is
// its corner (page_down) and one at 7,41 is outside it.
PcStatus in_box(PcActivity activity = activity_editing)
{
    PcStatus status = editing(activity);
    status.box_mode = true;
    status.box_top = 5;
    status.box_left = 20;
    status.box_bottom = 10;
    status.box_right = 40;
    return status;
}

// One scenario: its reports go in order through one MouseDrag and one cursor, and the keys of all
// of them are joined.
struct MouseCase {
    const char* what;
    PcStatus status;
    std::pair<int, int> cursor;  // 1-based
    std::vector<MouseReport> reports;
    Keys keys;  // of all the reports, in order
};

TEST(MouseKeys, ReportsGiveTheKeysOfTheEditorsState)
{
    PcStatus playing = editing();
    playing.mode = run_playing;
    PcStatus no_inside = in_box();
    // A right edge one left of the left edge leaves the box no columns; no press in it gives keys.
    no_inside.box_right = no_inside.box_left - 1;
    // Worked wraps from 1,1: two ups reach 24,1 (1 to 25 to 24), and one left reaches 25,80. From
    // 2,1, two lefts reach 1,79 (1,80 then 1,79), so left wraps to the end of the row above.
    const MouseCase cases[] = {
        {"a click to the right",
         editing(),
         {1, 1},
         {at(mouse_press, 1, 5), at(mouse_release, 1, 5)},
         repeated(right, 4)},
        {"a click upwards", editing(), {9, 7}, {at(mouse_press, 6, 7)}, repeated(up, 3)},
        {"the far corner is one key", editing(), {1, 1}, {at(mouse_press, 25, 80)}, {left}},
        {"the top right corner", editing(), {12, 40}, {at(mouse_press, 1, 80)}, {page_up}},
        {"the bottom left corner", editing(), {12, 40}, {at(mouse_press, 25, 1)}, {end}},
        {"the top left corner", editing(), {12, 40}, {at(mouse_press, 1, 1)}, {home}},
        {"a wrap over the top edge", editing(), {1, 1}, {at(mouse_press, 24, 1)}, repeated(up, 2)},
        {"a wrap over the left edge", editing(), {2, 1}, {at(mouse_press, 1, 79)}, repeated(left, 2)},
        {"a corner and a step", editing(), {12, 40}, {at(mouse_press, 2, 80)}, Keys{page_up} + Keys{down}},
        {"in the box", in_box(), {7, 25}, {at(mouse_press, 7, 30)}, repeated(right, 5)},
        {"a wrap in the box", in_box(), {7, 20}, {at(mouse_press, 6, 40)}, {left}},
        {"the box's corner", in_box(), {7, 25}, {at(mouse_press, 10, 40)}, {page_down}},
        {"outside the box", in_box(), {7, 25}, {at(mouse_press, 3, 3), at(mouse_press, 7, 41)}, {}},
        {"the right button, the middle, the wheel",
         editing(),
         {1, 1},
         {at(mouse_press, 1, 5, mouse_right), at(mouse_press, 1, 5, mouse_middle),
          at(mouse_press, 1, 5, mouse_wheel)},
         {}},
        {"the status line and beyond the picture",
         editing(),
         {1, 1},
         {at(mouse_press, 26, 5), at(mouse_press, 30, 5), at(mouse_press, 5, 81)},
         {}},
        {"a drag in the command loop", editing(), {1, 1}, {at(mouse_drag, 1, 5)}, {}},
        {"a prompt", editing(activity_prompt), {1, 1}, {at(mouse_press, 1, 5)}, {}},
        {"a help screen", editing(activity_help), {1, 1}, {at(mouse_press, 1, 5)}, {}},
        {"a playback", playing, {1, 1}, {at(mouse_press, 1, 5)}, {}},
        {"a box with no inside", no_inside, {7, 20}, {at(mouse_press, 7, 20), at(mouse_press, 8, 19)}, {}},
        {"not published", PcStatus{}, {1, 1}, {at(mouse_press, 1, 5)}, {}},
        {"paint: a click moves without a trail",
         editing(activity_paint),
         {5, 5},
         {at(mouse_press, 4, 8), at(mouse_release, 4, 8)},
         Keys{pad_up} + repeated(pad_right, 3)},
        {"paint: a click down and left",
         editing(activity_paint),
         {5, 5},
         {at(mouse_press, 6, 3)},
         Keys{pad_down} + repeated(pad_left, 2)},
        {"paint: a drag is the arrows along it",
         editing(activity_paint),
         {5, 5},
         {at(mouse_press, 5, 5), at(mouse_drag, 5, 8), at(mouse_drag, 7, 8), at(mouse_drag, 7, 6),
          at(mouse_release, 7, 6)},
         repeated(right, 3) + repeated(down, 2) + repeated(left, 2)},
        {"draw: a diagonal drag is a staircase",
         editing(activity_draw),
         {5, 5},
         {at(mouse_press, 5, 5), at(mouse_drag, 8, 8)},
         Keys{down, right, down, right, down, right}},
        {"draw: a drag after the release does nothing",
         editing(activity_draw),
         {5, 5},
         {at(mouse_press, 5, 5), at(mouse_release, 5, 5), at(mouse_drag, 5, 8)},
         {}},
        {"paint in a box: the drag stops at its edge",
         in_box(activity_paint),
         {7, 38},
         {at(mouse_press, 7, 38), at(mouse_drag, 7, 45), at(mouse_drag, 3, 40)},
         repeated(right, 2) + repeated(up, 2)},
        {"paint in a box: a press outside it",
         in_box(activity_paint),
         {7, 38},
         {at(mouse_press, 3, 3), at(mouse_drag, 7, 30)},
         {}},
        {"F6: a drag moves the box as far",
         in_box(activity_move),
         {5, 20},
         {at(mouse_press, 7, 30), at(mouse_drag, 9, 33), at(mouse_drag, 9, 32)},
         Keys{right, down, right, down, right} + Keys{left}},
        {"F8: a drag copies it",
         in_box(activity_copy),
         {5, 20},
         {at(mouse_press, 7, 30), at(mouse_drag, 6, 30)},
         {up}},
        {"F7: a drag grows it",
         in_box(activity_grow),
         {5, 20},
         {at(mouse_press, 10, 40), at(mouse_drag, 10, 37)},
         repeated(left, 3)},
        {"F6: a click alone does nothing",
         in_box(activity_move),
         {5, 20},
         {at(mouse_press, 7, 30), at(mouse_release, 7, 30)},
         {}},
        {"Alt-W's corner: arrows only",
         editing(activity_make_window),
         {5, 11},
         {at(mouse_press, 1, 12)},
         repeated(up, 4) + Keys{right}},
        {"Alt-Y's corner, over the edge",
         editing(activity_temp_window),
         {5, 80},
         {at(mouse_press, 6, 1)},
         {right}},
        {"Alt-M's target row",
         editing(activity_line_target),
         {5, 11},
         {at(mouse_press, 8, 11)},
         repeated(down, 3)},
    };
    // Each case starts with a new MouseDrag that carries state from a press to the drags and
    // release after it. The cursor stays as given for all reports; the emitted keys do not move
    // it.
    for (const MouseCase& c : cases) {
        PcCursor cursor;
        cursor.row = c.cursor.first - 1;
        cursor.column = c.cursor.second - 1;
        MouseDrag drag;
        Keys found;
        for (const MouseReport& report : c.reports) {
            PcKey keys[mouse_keys_max];
            // mouse_keys writes at most mouse_keys_max keys and returns how many.
            const int count = mouse_keys(report, c.status, cursor, drag, keys);
            for (int i = 0; i < count; i++) found.emplace_back(keys[i].character, keys[i].scan);
        }
        EXPECT_EQ(found, c.keys) << c.what;
    }
}

// The longest path there is, across the whole screen from its middle, fits.
TEST(MouseKeys, EveryCellOfTheScreenIsReachedWithinTheRoom)
{
    PcCursor cursor;
    cursor.row = 12;
    cursor.column = 40;
    int longest = 0;
    // The Alt-W activity is included because there a click gives arrows only, with no Home, End or
    // page keys, so its paths are the longest.
    for (const PcActivity activity : {activity_editing, activity_make_window})
        for (int row = 1; row <= pc_rows; row++)
            for (int column = 1; column <= pc_columns; column++) {
                MouseDrag drag;
                PcKey keys[mouse_keys_max];
                const int count =
                    mouse_keys(at(mouse_press, row, column), editing(activity), cursor, drag, keys);
                // 13,41 in 1-based cells is the cursor's own cell (0-based 12,40); only there may
                // a press give no keys.
                ASSERT_GT(count + (row == 13 && column == 41), 0) << row << "," << column;
                longest = std::max(longest, count);
            }
    // The longest path over both activities and every cell is 60 keys or fewer.
    EXPECT_LE(longest, 60);
}

class MouseInTheEditor : public EditorTest {};

// Only the journal's keys: the bytes are arrows (0 and a scan code) and the typed characters.
bool journal_holds_only(const std::string& journal, const std::string& characters)
{
    for (size_t i = 0; i < journal.size(); i++) {
        const auto byte = static_cast<uint8_t>(journal[i]);
        // A zero followed by a byte is an extended key, and only the cursor keys, Alt letters, F4
        // and F6 pass. A zero as the last byte falls through to the character check.
        if (byte == 0 && i + 1 < journal.size()) {
            const auto scan = static_cast<uint8_t>(journal[++i]);
            if (scan == scan_up || scan == scan_down || scan == scan_left || scan == scan_right ||
                scan == scan_home || scan == scan_end || scan == scan_page_up || scan == scan_page_down ||
                alt_letter_scan(scan) || scan == scan_f4 || scan == scan_f6)
                continue;
            return false;
        }
        // Any other byte must be one of the given characters, or the journal holds something else.
        if (characters.find(static_cast<char>(byte)) == std::string::npos) return false;
    }
    return true;
}

TEST_F(MouseInTheEditor, AClickMovesTheCursorAndTheJournalHoldsTheKeys)
{
    // The press, the release and then x are each handed to the editor in turn as it waits for
    // input.
    mouse_when_waiting(at(mouse_press, 10, 20));
    mouse_when_waiting(at(mouse_release, 10, 20));
    type_when_waiting("x");
    EXPECT_EQ(run_editor({"pic"}), -1);
    // The click took the cursor from home to 10,20, so x lands there and the cursor moves on to
    // 10,21.
    EXPECT_EQ(cell_char(10, 20), 'x');
    EXPECT_EQ(cursor_position(), std::make_pair(10, 21));
    const std::string journal = read_file("pic.8j");
    // 9 downs and 19 rights at two bytes each (0 and the scan code), plus one byte for x: 2 * (9 +
    // 19) + 1 = 57.
    EXPECT_EQ(journal.size(), 2u * (9 + 19) + 1);
    EXPECT_TRUE(journal_holds_only(journal, "x"));
}

TEST_F(MouseInTheEditor, ADrawDragLeavesATrailAndItsPressNone)
{
    type_extended_when_waiting(scan_p);
    type_when_waiting("d*y");
    mouse_when_waiting(at(mouse_press, 5, 10));
    mouse_when_waiting(at(mouse_drag, 5, 14));
    mouse_when_waiting(at(mouse_drag, 7, 14));
    mouse_when_waiting(at(mouse_release, 7, 14));
    type_extended_when_waiting(scan_p);
    EXPECT_EQ(run_editor({"pic"}), -1);
    // Columns 9-15 of row 5: the press at column 10 left no star, and the drag to column 14
    // starred 11 through 14.
    EXPECT_EQ(row_text(5, 9, 15), "  **** ");
    EXPECT_EQ(cell_char(6, 14), '*');
    EXPECT_EQ(cell_char(7, 14), '*');
    EXPECT_EQ(cursor_position(), std::make_pair(7, 14));
    // The digits 2468 are allowed because the keypad arrows carry them as characters.
    EXPECT_TRUE(journal_holds_only(read_file("pic.8j"), "d*y2468"));
}

// A frame round the whole screen: a click, Alt-W, a click and Enter.
TEST_F(MouseInTheEditor, AWindowFromTwoClicks)
{
    // The first click puts the cursor at the top left, Alt-W starts the window there, the second
    // click reaches the bottom right, and Enter finishes it.
    mouse_when_waiting(at(mouse_press, 1, 1));
    type_extended_when_waiting(scan_w);
    mouse_when_waiting(at(mouse_press, 25, 80));
    type_when_waiting("\r");
    EXPECT_EQ(run_editor({"pic"}), -1);
    // Only the first character of each frame_chars string is compared with the cell.
    EXPECT_EQ(cell_char(1, 1), frame_chars.upper_left[0]);
    EXPECT_EQ(cell_char(25, 80), frame_chars.lower_right[0]);
    EXPECT_EQ(cell_char(25, 40), frame_chars.horizontal[0]);
    EXPECT_EQ(cell_char(12, 80), frame_chars.vertical[0]);
}

}  // namespace
