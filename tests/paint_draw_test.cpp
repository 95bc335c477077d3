// Alt-P: the paint trail, plain drawing, self-joining lines and their two passes, the keypad
// digits that move without a trail, the questions, the messages, and the user's line style
// put back.
#include <vector>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/command_scenes.h"

namespace {

// Alt-P also ends the mode. press_alt_watched(scan_p, …) already sends the opening Alt-P, so each
// key string here ends with alt_p to close the mode it opened.
const std::string alt_p = extended_key(scan_p);
using namespace journal_keys;

// Draw mode with self-joining single and double lines.
const std::string single_lines = std::string("d") + '\xda' + 'y';
// The answers run mode letter, then character, then confirmation, as the question test shows. 0xDA
// and 0xC9 are the two characters the drawing NOTE names, so these strings turn on self-joining
// single or double lines rather than plain drawing.
const std::string double_lines = std::string("d") + '\xc9' + 'y';

// Fixture for the Alt-P scenes. The helpers it calls take one-based positions, rows 1 to 25 and
// columns 1 to 80.
class PaintDrawTest : public SceneTest {
protected:
    // Every scene starts in line style 1, so the self-joining tests can check afterwards that
    // style 1 is back, not the style they drew with.
    void SetUp() override
    {
        SceneTest::SetUp();
        select_line_style(1);
    }

    // Requires each of the 2,000 cells to keep the test pattern's character and attribute, except
    // the listed cells. With an empty list the whole display must be untouched. ASSERT stops at
    // the first mismatch, so one fault gives one message with its row and column.
    static void expect_pattern_but(const std::vector<std::pair<int, int>>& changed)
    {
        for (int row = 1; row <= 25; row++)
            for (int column = 1; column <= 80; column++) {
                bool expected_change = false;
                // A linear search per cell; the lists hold only a few cells.
                for (const auto& cell : changed) expected_change |= cell == std::make_pair(row, column);
                if (expected_change) continue;
                ASSERT_EQ(cell_char(row, column), pattern_char(row, column)) << row << "," << column;
                ASSERT_EQ(cell_attr(row, column), pattern_attr(row, column)) << row << "," << column;
            }
    }
};

TEST_F(PaintDrawTest, PaintRecoloursTheTrailAndKeepsItsCharacters)
{
    fill_display_with_pattern();
    set_cursor(5, 10);
    // Foreground 14 and background 1 make attribute 0x1E, with the background in the high nibble.
    // The third value is the border, checked on its own below.
    set_colours(14, 1, 2);
    // Three cells right, down without painting (Shift), then one cell left.
    ASSERT_TRUE(press_alt_watched(scan_p, "p" + repeated(right, 3) + "2" + left + alt_p));
    // Each move recolours the cell it arrives at. Three rights from (5,10) reach columns 11, 12
    // and 13. The keypad 2 moves to (6,13) without paint, and the left then paints (6,12).
    const std::vector<std::pair<int, int>> painted = {{5, 11}, {5, 12}, {5, 13}, {6, 12}};
    for (const auto& [row, column] : painted) {
        EXPECT_EQ(cell_char(row, column), pattern_char(row, column));
        EXPECT_EQ(cell_attr(row, column), 0x1E) << row << "," << column;
    }
    expect_pattern_but(painted);  // the starting cell and the Shift step's cell included
    // The cursor stays where the trail ended rather than going back to the start.
    EXPECT_EQ(cursor_position(), std::make_pair(6, 12));
    EXPECT_EQ(colours.attribute, 0x1E);
    EXPECT_EQ(colours.border, 2);
    // Zero shows the key source has left the Alt command after the closing Alt-P.
    EXPECT_EQ(key_source.in_alt_command, 0);
    // Both mode messages appear at row 1, column 1, in attribute 0x0E while a key is awaited.
    EXPECT_TRUE(shown_while_waiting(1, "You are now in PAINT mode", 1, 0x0E));
    EXPECT_TRUE(shown_while_waiting(1, "Leaving PAINT mode", 1, 0x0E));
}

// Keypad digits 8, 4, 6 and 2 move one cell up, left, right and down. Each digit is run in paint
// mode, in plain drawing with 'x', and with self-joining single lines, and no cell may change.
TEST_F(PaintDrawTest, KeypadDigitsMoveWithoutATrail)
{
    struct Case {
        const char* digit;
        int row;
        int column;
    };
    // From (10,20): 8 gives (9,20), 4 gives (10,19), 6 gives (10,21) and 2 gives (11,20).
    const Case cases[] = {{"8", 9, 20}, {"4", 10, 19}, {"6", 10, 21}, {"2", 11, 20}};
    for (const std::string& mode : {std::string("p"), std::string("dxy"), single_lines}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(mode + " " + c.digit);
            // The display is refilled per case, so a trail left by one case can't hide in the
            // next.
            fill_display_with_pattern();
            set_cursor(10, 20);
            ASSERT_TRUE(press_alt_watched(scan_p, mode + c.digit + alt_p));
            expect_pattern_but({});
            EXPECT_EQ(cursor_position(), std::make_pair(c.row, c.column));
        }
    }
}

TEST_F(PaintDrawTest, PlainDrawLaysTheCharacterOnEachCellReached)
{
    // Colours 12 on 0 give attribute 0x0C, which the drawn cells take.
    set_colours(12, 0, 0);
    set_cursor(5, 10);
    // 'd', '*', 'y' chooses plain drawing of '*'. Two rights and a down from (5,10) reach (5,11),
    // (5,12) and (6,12).
    ASSERT_TRUE(press_alt_watched(scan_p, "d*y" + repeated(right, 2) + down + alt_p));
    // The start cell (5,10) stays blank: plain drawing, like paint, only touches cells it moves
    // into.
    EXPECT_EQ(row_text(5, 10, 12), " **");
    EXPECT_EQ(row_text(6, 12, 12), "*");
    EXPECT_EQ(cell_attr(6, 12), 0x0C);
    // 0x07 shows the start cell kept the display's default attribute.
    EXPECT_EQ(cell_attr(5, 10), 0x07);
}

// One scene of self-joining lines: cells set before, the cursor's start, the keys after the
// mode answers, and the rows expected afterwards.
struct Cell {
    int row;
    int column;
    std::string text;
};
// row and column give the cursor start, and keys hold the mode answers and the moves. after lists
// row pieces, including blank cells beside a line, which show that nothing spilled over.
struct DrawCase {
    const char* name;
    std::vector<Cell> before;
    int row;
    int column;
    std::string keys;
    std::vector<Cell> after;
};

// Unlike plain drawing, the cell a line starts from is drawn too. In the first case the run starts
// at column 10, the corner lands at column 13 where the turn down began, and columns 9 and 14 stay
// blank. Crossing, stopping on or meeting an existing line of the same style reshapes that cell.
// Lines of the other style and ordinary text are not joined: the cell just gets the plain step
// character.
TEST_F(PaintDrawTest, SelfJoiningLines)
{
    const std::vector<Cell> single_vertical = {
        {3, 15, "\xb3"}, {4, 15, "\xb3"}, {5, 15, "\xb3"}, {6, 15, "\xb3"}, {7, 15, "\xb3"}};
    const std::vector<Cell> double_vertical = {
        {3, 15, "\xba"}, {4, 15, "\xba"}, {5, 15, "\xba"}, {6, 15, "\xba"}, {7, 15, "\xba"}};
    const DrawCase cases[] = {
        {"a line that turns down",
         {},
         5,
         10,
         single_lines + repeated(right, 3) + down,
         {{5, 9, " \xc4\xc4\xc4\xbf "}, {6, 13, "\xb3"}, {7, 13, " "}}},
        {"a line down from its first cell",
         {},
         5,
         10,
         single_lines + repeated(down, 2),
         {{4, 10, " "}, {5, 10, "\xb3"}, {6, 10, "\xb3"}, {7, 10, "\xb3"}, {8, 10, " "}}},
        {"a closed rectangle, clockwise",
         {},
         5,
         10,
         single_lines + repeated(right, 4) + repeated(down, 2) + repeated(left, 4) + repeated(up, 2),
         {{5, 10, "\xda\xc4\xc4\xc4\xbf"}, {6, 10, "\xb3   \xb3"}, {7, 10, "\xc0\xc4\xc4\xc4\xd9"}}},
        {"crossing a line",
         single_vertical,
         5,
         12,
         single_lines + repeated(right, 5),
         {{4, 15, "\xb3"}, {5, 12, "\xc4\xc4\xc4\xc5\xc4\xc4"}, {6, 15, "\xb3"}}},
        {"stopping on a line",
         single_vertical,
         5,
         12,
         single_lines + repeated(right, 3),
         {{4, 15, "\xb3"}, {5, 12, "\xc4\xc4\xc4\xb4 "}, {6, 15, "\xb3"}}},
        {"the other style is not joined",
         double_vertical,
         5,
         12,
         single_lines + repeated(right, 4),
         {{4, 15, "\xba"}, {5, 12, "\xc4\xc4\xc4\xc4\xc4"}, {6, 15, "\xba"}}},
        {"double lines cross double lines",
         double_vertical,
         5,
         12,
         double_lines + repeated(right, 5),
         {{4, 15, "\xba"}, {5, 12, "\xcd\xcd\xcd\xce\xcd\xcd"}, {6, 15, "\xba"}}},
        {"a double line that turns up",
         {},
         10,
         10,
         double_lines + repeated(left, 2) + up,
         {{9, 8, "\xba"}, {10, 8, "\xc8\xcd\xcd"}}},
        {"meeting a line from above",
         {{5, 10, "\xc4\xc4\xc4\xc4\xc4"}},
         3,
         12,
         single_lines + repeated(down, 2),
         {{3, 12, "\xb3"}, {4, 12, "\xb3"}, {5, 10, "\xc4\xc4\xc1\xc4\xc4"}}},
        {"a line on text",
         {{5, 10, "abcd"}},
         5,
         10,
         single_lines + repeated(right, 2),
         {{5, 10,
           "\xc4\xc4\xc4"
           "d"}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh editor and selects style 1 again, because the fixture's
        // SetUp runs only once per test.
        fresh_editor();
        select_line_style(1);
        // The cells set before the draw stand for lines or text already on the display.
        for (const Cell& cell : c.before) show_text(cell.row, cell.column, cell.text);
        set_cursor(c.row, c.column);
        ASSERT_TRUE(press_alt_watched(scan_p, c.keys + alt_p));
        // Each expected piece is compared over exactly its own width, from its column to column +
        // size - 1.
        for (const Cell& cell : c.after)
            EXPECT_EQ(row_text(cell.row, cell.column, cell.column + static_cast<int>(cell.text.size()) - 1),
                      cell.text)
                << "row " << cell.row;
        // Whatever style a case drew with, the user's style 1 and its frame characters are back
        // once Alt-P ends.
        EXPECT_EQ(double_line, 1);
        EXPECT_EQ(frame_chars.vertical[0], 0xBA);
    }
}

// A move that wraps around the box comes from outside it: the cell it left is not joined.
TEST_F(PaintDrawTest, WrapAroundTheBoxSkipsTheSecondPass)
{
    struct Case {
        const char* name;
        int row;
        int column;
        std::string key;
        int to_row;
        int to_column;
        // The character expected at the cell reached: 0xB3 after a vertical move, 0xC4 after a
        // horizontal one.
        uint8_t drawn;
    };
    const Case cases[] = {
        {"up from the top row", 3, 10, up, 8, 10, 0xB3},
        {"down from the bottom row", 8, 12, down, 3, 12, 0xB3},
        {"left from the left column", 4, 5, left, 3, 30, 0xC4},
        {"right from the right column", 6, 30, right, 7, 5, 0xC4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_editor();
        // An enabled box of rows 3 to 8 and columns 5 to 30. Up and down wrap within the same
        // column. Left and right wrap to the far side of the previous or next row, as the targets
        // show: (4,5) goes to (3,30).
        box = BoxRegion{true, 3, 5, 8, 30};
        // The 'A' marks the cell left behind. It must survive, because a wrapped move skips the
        // pass that would join that cell.
        show_text(c.row, c.column, "A");
        set_cursor(c.row, c.column);
        ASSERT_TRUE(press_alt_watched(scan_p, single_lines + c.key + alt_p));
        EXPECT_EQ(cursor_position(), std::make_pair(c.to_row, c.to_column));
        EXPECT_EQ(cell_char(c.to_row, c.to_column), c.drawn);
        EXPECT_EQ(cell_char(c.row, c.column), 'A');
    }
}

TEST_F(PaintDrawTest, NeighboursOutsideTheBoxDoNotConnect)
{
    // The box covers rows 5 to 10 and columns 10 to 30, so row 4 lies outside it.
    box = BoxRegion{true, 5, 10, 10, 30};
    show_text(4, 12, "\xb3");  // above the box
    set_cursor(5, 11);
    ASSERT_TRUE(press_alt_watched(scan_p, single_lines + right + alt_p));
    // Both cells get the plain horizontal step character, although (4,12) holds a vertical line
    // just above the box.
    EXPECT_EQ(row_text(5, 11, 12), "\xc4\xc4");
}

TEST_F(PaintDrawTest, TheUsersLineStyleIsBackAfterwards)
{
    // Each style draws with the other one: style 1 with single lines, style 0 with double. The
    // test then checks that the user's style and its frame corner are restored, 0xC9 for style 1
    // and 0xDA for style 0.
    for (int style = 0; style <= 1; style++) {
        SCOPED_TRACE(style);
        fresh_editor();
        select_line_style(style);
        set_cursor(5, 10);
        ASSERT_TRUE(press_alt_watched(scan_p, (style ? single_lines : double_lines) + right + alt_p));
        // A right step draws 0xC4 in single lines and 0xCD in double.
        EXPECT_EQ(cell_char(5, 11), style ? 0xC4 : 0xCD);
        EXPECT_EQ(double_line, style);
        EXPECT_EQ(frame_chars.upper_left[0], style ? 0xC9 : 0xDA);
    }
}

TEST_F(PaintDrawTest, QuestionsAndTheirAnswers)
{
    fill_display_with_pattern();
    set_cursor(12, 40);
    // Enter at the mode question leaves at once, everything as it was.
    ASSERT_TRUE(press_alt_watched(scan_p, "\r"));
    expect_pattern_but({});
    EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
    EXPECT_EQ(colours.attribute, 0x07);
    // The question shows on row 2 from column 2, in attribute 0x1F.
    EXPECT_TRUE(shown_while_waiting(2, "Enter (P)aint or (D)raw mode (P/D) ==>", 2, 0x1F));
    // Cell (1,1) holds the pattern's attribute again once the questions are gone.
    EXPECT_EQ(cell_attr(1, 1), pattern_attr(1, 1));

    // Enter at the confirmation asks the mode again; N asks for the character again; Enter at
    // the character question is the character 13.
    fresh_editor();
    set_cursor(5, 10);
    watch_waits();
    // The keys run as follows. 'd', 'x' and Enter at the confirmation return to the mode question.
    // 'd', 'y' and 'n' return to the character question. Enter is then taken as character 13, 'y'
    // confirms, and one right draws it at (5,11).
    ASSERT_TRUE(press_alt_watched(scan_p, "dx\rdyn\ry" + right + alt_p));
    EXPECT_EQ(cell_char(5, 11), 13);
    EXPECT_TRUE(shown_while_waiting(
        3, " NOTE: Character \"\xda\" (218) or \"\xc9\" (201) will enter special drawing mode"));
    EXPECT_TRUE(shown_while_waiting(2, "Draw Character ==> x   Is this correct? (Y/N) ==> ", 2, 0x1F));
    EXPECT_TRUE(shown_while_waiting(2, "Draw Character ==> y"));
    // None of these answers is wrong, so nothing rings.
    EXPECT_EQ(bell_count(), 0);

    // A wrong answer to the mode question rings and says so; extended keys are ignored.
    fresh_editor();
    watch_waits();
    // 'x' is neither P nor D, so it rings once. F1 is an extended key and is ignored, and Enter
    // then leaves.
    ASSERT_TRUE(press_alt_watched(scan_p, "x" + extended_key(scan_f1) + "\r"));
    EXPECT_EQ(bell_count(), 1);
    EXPECT_TRUE(shown_while_waiting(1, "Respond with P or D please!", 1, 0x0E));
}

TEST_F(PaintDrawTest, F1ExplainsTheModeAndF2ShowsTheStatusWithoutATrail)
{
    fill_display_with_pattern();
    set_cursor(10, 20);
    // In paint mode F1 shows the three help lines and F2 the status report at row 2, column 32.
    // Neither these nor the 'x' and Home after them leave any changed cell.
    ASSERT_TRUE(press_alt_watched(
        scan_p, "p" + extended_key(scan_f1) + extended_key(scan_f2) + "x" + extended_key(scan_home) + alt_p));
    expect_pattern_but({});
    EXPECT_TRUE(shown_while_waiting(1, "You are in PAINT mode", 1));
    EXPECT_TRUE(
        shown_while_waiting(1, "User cursor keys to PAINT with, hold ALT and press P to end PAINT", 1));
    EXPECT_TRUE(
        shown_while_waiting(1, "Holding <Shift> while using cursor keys moves cursor but won't PAINT", 1));
    EXPECT_TRUE(shown_while_waiting(2, "STATUS REPORT", 32));
}

TEST_F(PaintDrawTest, F5AtTheCharacterQuestionShowsTheCharacterChart)
{
    // A picture file of all 'C' in attribute 0x4E, so the chart is easy to recognise on screen.
    write_file("charscrn", picture_bytes('C', 0x4E));
    set_cursor(5, 10);
    // F5 at the character question shows the picture. The space is not taken as the character, and
    // F2 there brings no status report. '+' then becomes the character and 'y' confirms it.
    ASSERT_TRUE(press_alt_watched(
        scan_p, "d" + extended_key(scan_f5) + " " + extended_key(scan_f2) + "+y" + right + alt_p));
    // The chart appears from row 10 in the file's own attribute.
    EXPECT_TRUE(shown_while_waiting(10, "CCCC", 1, 0x4E));
    EXPECT_FALSE(shown_while_waiting(2, "STATUS REPORT", 32));
    EXPECT_EQ(cell_char(5, 11), '+');
}

TEST_F(PaintDrawTest, QuietPlaybackDrawsTheTrailOnly)
{
    fill_display_with_pattern();
    set_cursor(5, 10);
    // In quiet playback no question or message is shown and nothing rings, yet the trail is still
    // drawn.
    key_source.quiet_playback = true;
    // 'x' is a wrong mode answer but rings no bell here. Capital D and Y are accepted like d and
    // y, and F1 shows no help.
    ASSERT_TRUE(press_alt_watched(scan_p, "xD#Y" + right + extended_key(scan_f1) + alt_p));
    // Only (5,11) changes, holding the '#' drawn by the single right move.
    expect_pattern_but({{5, 11}});
    EXPECT_EQ(cell_char(5, 11), '#');
    EXPECT_FALSE(shown_while_waiting(2, "Enter (P)aint"));
    EXPECT_FALSE(shown_while_waiting(2, "Draw Character"));
    EXPECT_EQ(bell_count(), 0);
}

}  // namespace

// Paint, plain drawing and self-joining lines typed in record mode and replayed both ways.
using PaintDrawJournalTest = EditorTest;

TEST_F(PaintDrawJournalTest, ABoxedTitleDrawnAndPaintedAndReplayedTheSameWay)
{
    // "Hi" at row 2; a single frame around it from (1, 1); the title painted yellow on blue.
    const std::string keys = "\r Hi" + extended_key(scan_home) + extended_key(scan_p) + single_lines +
                             repeated(right, 3) + repeated(down, 2) + repeated(left, 3) + repeated(up, 2) +
                             alt_p + extended_key(scan_c) + "14\r1\r0\r" + extended_key(scan_p) + "p2" +
                             right + right + alt_p;
    // record_and_replay gives the picture after typing in record mode and after quiet and visible
    // replays. Enter and a space put "Hi" in columns 2 and 3 of row 2. From (1,1), three rights,
    // two downs, three lefts and two ups close a frame 4 wide and 3 tall. The Alt-C answers 14, 1,
    // 0 make 0x1E. In paint, the keypad 2 steps to (2,1) without paint, and two rights paint (2,2)
    // and (2,3).
    const JournalPictures pictures = record_and_replay(keys);
    // Each picture row is 80 characters plus a newline. The frame fills columns 1 to 4 of rows 1
    // to 3, and row 4 stays blank.
    EXPECT_EQ(picture_rows(pictures.recorded, 1, 4),
              std::string("\xda\xc4\xc4\xbf") + std::string(76, ' ') + "\n\xb3Hi\xb3" + std::string(76, ' ') +
                  "\n\xc0\xc4\xc4\xd9" + std::string(76, ' ') + "\n" + std::string(80, ' ') + "\n");
    EXPECT_EQ(pictures.recorded.bytes[attr_offset(2, 2)], 0x1E);
    EXPECT_EQ(pictures.recorded.bytes[attr_offset(2, 3)], 0x1E);
    // (2,4) holds the frame's right side and was never painted, so it keeps 0x07.
    EXPECT_EQ(pictures.recorded.bytes[attr_offset(2, 4)], 0x07);
    // Both replays must end with the same picture as the recording.
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
