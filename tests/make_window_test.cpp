// Alt-W and Alt-Y: the frame laid out with the cursor, drawn into the picture or made the box
// for a moment; the corner keys, refusals, help, and the quiet path of Alt-Y.
#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/box_pictures.h"
#include "tests/command_harness.h"
#include "tests/command_scenes.h"

namespace {

// The tests' own comments put the mark at (5, 10) with the cursor starting at (5, 11). The frame
// colours 0x1E and the border 3 come from the fixture.
class MakeWindowTest : public PatternCommandTest {
protected:
    MakeWindowTest() : PatternCommandTest(5, 10) {}

    // The picture before, with a frame from (top, left) to (bottom, right) in attribute.
    ScreenImage framed(int top, int left, int bottom, int right, uint8_t attribute)
    {
        // The expected picture starts from `before`. The attribute is split into its low nibble
        // for foreground and its high nibble for background, so 0x1E draws in 14 on 1.
        buf_load(before);
        buf_set_colours(attribute & 0x0F, attribute >> 4, 0);
        buf_draw_frame(top, left, bottom, right);
        return screen_buffer;
    }
};

using namespace journal_keys;
const std::string enter = "\r";
const std::string escape = "\x1b";

// first, then Down downs times and Right rights times, then last.
std::string keys(std::string first, int downs, int rights, const std::string& last)
{
    // For example, keys("", 4, 20, enter) is four Downs, twenty Rights and Enter.
    for (int i = 0; i < downs; i++) first += down;
    for (int i = 0; i < rights; i++) first += right;
    return first + last;
}

TEST_F(MakeWindowTest, MakeWindowDrawsTheFrameIntoThePicture)
{
    // The cursor starts one column right of the mark, at column 11.
    ASSERT_TRUE(press_alt(scan_w, keys("", 4, 20, enter)));
    // From (5, 11), four Downs and twenty Rights reach (9, 31), so the frame spans rows 5-9 and
    // columns 10-31. Afterwards the cursor goes back to the mark.
    EXPECT_TRUE(shows(framed(5, 10, 9, 31, 0x1E)));
    EXPECT_EQ(cursor_position(), std::make_pair(5, 10));
    EXPECT_FALSE(box.box_mode);
    EXPECT_EQ(colours.attribute, 0x1E);
    EXPECT_EQ(pc.adapter.border, 3);
    EXPECT_EQ(bell_count(), 0);
    EXPECT_EQ(pc.keyboard.count, 0);
}

TEST_F(MakeWindowTest, EscapeLeavesThePictureAndEnterOutsideTheCornerBeeps)
{
    // The first Enter, at (5, 12), lies on the mark's row, and the second, at (6, 10), lies in the
    // mark's column; neither leaves room inside, so each beeps. Escape then leaves the picture
    // untouched.
    ASSERT_TRUE(press_alt(scan_w, right + enter + down + left + left + enter + escape));
    EXPECT_TRUE(shows(before));
    EXPECT_EQ(cursor_position(), std::make_pair(5, 10));
    EXPECT_EQ(bell_count(), 2);
    EXPECT_FALSE(box.box_mode);
}

TEST_F(MakeWindowTest, KeysWithoutAFunctionAreTaken)
{
    const std::string ignored = extended_key(scan_alt_f1 + 3) + extended_key(scan_ctrl_f1 + 5) +
                                extended_key(scan_ctrl_f1 + 9) + extended_key(scan_home) +
                                extended_key(scan_f4) + "x\b" + extended_key(scan_page_down);
    // None of the ignored keys moves the corner, so one Down and one Right end at (6, 12).
    ASSERT_TRUE(press_alt(scan_w, keys(ignored, 1, 1, enter)));
    EXPECT_TRUE(shows(framed(5, 10, 6, 12, 0x1E)));
}

TEST_F(MakeWindowTest, ArrowsWrapInsideTheBox)
{
    // Box rows 3-8, columns 5-20: after the mark the cursor is at (5, 11); Up three times wraps
    // to row 8, Right nine times reaches column 20.
    box = BoxRegion{true, 3, 5, 8, 20};
    ASSERT_TRUE(press_alt(scan_w, keys(up + up + up, 0, 9, enter)));
    // Drawing the frame leaves box mode off, even though a box was set before the command.
    EXPECT_TRUE(shows(framed(5, 10, 8, 20, 0x1E)));
    EXPECT_FALSE(box.box_mode);
}

TEST_F(MakeWindowTest, NoRoomAtTheBoxsLastRowOrColumn)
{
    struct Case {
        BoxRegion box;
        int row;
        int column;
    };
    const Case cases[] = {
        {{true, 3, 5, 8, 12}, 8, 7},
        {{true, 3, 5, 8, 12}, 6, 12},
        {{}, 25, 10},
        {{}, 5, 80},
    };
    for (const Case& c : cases) {
        // The trace value encodes the case; for example, 807 is row 8, column 7.
        SCOPED_TRACE(c.row * 100 + c.column);
        box = c.box;
        set_cursor(c.row, c.column);
        ASSERT_TRUE(press_alt(scan_w, enter));
        // Here the command ends before reading, so the Enter is left in the keyboard, and no bell
        // rings.
        EXPECT_EQ(pc.keyboard.count, 1);
        // The count is reset so that the next case starts with an empty keyboard.
        pc.keyboard.count = 0;
        EXPECT_FALSE(box.box_mode);
        EXPECT_TRUE(shows(before));
        EXPECT_EQ(cursor_position(), std::make_pair(c.row, c.column));
    }
    EXPECT_EQ(bell_count(), 0);
}

TEST_F(MakeWindowTest, HelpOfEachCommand)
{
    const std::string corner_keys =
        "Use cursor keys, <ALT-F4> or <CTRL-F6> to <CTRL-F10> to select lower rt corner";
    const std::string corner_enter =
        "Hit ENTER when the cursor is at the desired location for lower right corner";
    struct Case {
        uint8_t scan;
        std::vector<std::string> shown;
        const char* not_shown;
    };
    const Case cases[] = {
        {scan_w,
         {"You are in MAKE WINDOW mode.", corner_keys, corner_enter, "Hit ESC to cancel MAKE WINDOW"},
         "You are defining a TEMPORARY"},
        {scan_y,
         {"You are defining a TEMPORARY WORK WINDOW.", corner_keys, corner_enter,
          "You will automatically be in WINDOW MODE when done.",
          "Hit ESC to cancel defining a temporary work window"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown[0]);
        watch_waits();
        ASSERT_TRUE(press_alt(c.scan, extended_key(scan_f1) + escape));
        // Each help line must appear on row 1 at some point during the waits; Escape then cancels
        // with the picture untouched.
        for (const std::string& text : c.shown) EXPECT_TRUE(shown_while_waiting(1, text, 1)) << text;
        // Only Alt-W checks a line that must be absent: its help must not include the
        // temporary-window text.
        if (c.not_shown) {
            EXPECT_FALSE(shown_while_waiting(1, c.not_shown, 1));
        }
    }
    EXPECT_TRUE(shows(before));
}

TEST_F(MakeWindowTest, StatusReportTakesTheNextKey)
{
    // The status report takes the key after F2, so of the two Downs only one moves the corner, and
    // the frame ends at (6, 12).
    ASSERT_TRUE(press_alt(scan_w, keys(extended_key(scan_f2) + down, 1, 1, enter)));
    EXPECT_TRUE(shows(framed(5, 10, 6, 12, 0x1E)));
}

TEST_F(MakeWindowTest, TemporaryWindowMakesTheBoxWithoutAFrame)
{
    // The rectangle (5, 10)-(9, 31) gives a box one cell inside it, rows 6-8 and columns 11-29,
    // and the cursor goes to the box's top-left cell.
    ASSERT_TRUE(press_alt(scan_y, keys("", 4, 20, enter)));
    EXPECT_TRUE(shows(before));
    EXPECT_TRUE(box.box_mode);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.left, 11);
    EXPECT_EQ(box.bottom, 8);
    EXPECT_EQ(box.right, 29);
    EXPECT_EQ(cursor_position(), std::make_pair(6, 11));
    EXPECT_EQ(colours.attribute, 0x1E);
    EXPECT_EQ(pc.adapter.border, 3);
    EXPECT_EQ(tones_since(0).size(), 8u);  // the box-on tune
    EXPECT_EQ(bell_count(), 0);
}

TEST_F(MakeWindowTest, TemporaryWindowShowsItsFrameForASecond)
{
    watch_waits();
    // The corner is at (7, 13). The frame appears only during the waits, drawn around the existing
    // inside cells of row 6, columns 11-12.
    ASSERT_TRUE(press_alt(scan_y, keys("", 2, 3, enter)));
    bool framed_shown = false;
    for (const ScreenImage& image : pictures_while_waiting())
        framed_shown =
            framed_shown ||
            image_text(image, 5, 10, 7, 13) ==
                std::vector<std::string>{"╔══╗", "║" + image_text(before, 6, 11, 6, 12)[0] + "║", "╚══╝"};
    EXPECT_TRUE(framed_shown);
    EXPECT_TRUE(shows(before));
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 12);
}

TEST_F(MakeWindowTest, TemporaryWindowRefusals)
{
    box = BoxRegion{true, 3, 5, 8, 20};
    // With box mode already on, Alt-Y refuses at once, without reading keys, and leaves the box as
    // it was.
    ASSERT_TRUE(press_alt(scan_y));
    EXPECT_EQ(bell_count(), 1);
    EXPECT_EQ(box.top, 3);

    box = BoxRegion{};
    // On the screen's last row or last column there is no room; each refusal rings a bell and
    // leaves the Enter unread.
    for (const std::pair<int, int>& at : {std::make_pair(25, 10), std::make_pair(5, 80)}) {
        set_cursor(at.first, at.second);
        ASSERT_TRUE(press_alt(scan_y, enter));
        EXPECT_EQ(pc.keyboard.count, 1);
        pc.keyboard.count = 0;
    }
    EXPECT_EQ(bell_count(), 3);
    EXPECT_TRUE(shows(before));
}

TEST_F(MakeWindowTest, TemporaryWindowEscapeAndARectangleWithoutInside)
{
    ASSERT_TRUE(press_alt(scan_y, down + right + escape));
    EXPECT_TRUE(shows(before));
    EXPECT_EQ(cursor_position(), std::make_pair(5, 10));
    EXPECT_FALSE(box.box_mode);

    // Two rows high: the search starts on the frame's bottom side and finds nothing.
    set_cursor(5, 10);
    ASSERT_TRUE(press_alt(scan_y, down + right + right + enter));
    EXPECT_TRUE(shows(before));
    EXPECT_FALSE(box.box_mode);
    // A bottom of 25 and a cursor at (1, 1) show the box is the whole screen again after the
    // failed search.
    EXPECT_EQ(box.bottom, 25);
    EXPECT_EQ(cursor_position(), std::make_pair(1, 1));
    EXPECT_EQ(bell_count(), 1);
}

TEST_F(MakeWindowTest, QuietTemporaryWindowNeverShowsTheFrame)
{
    key_source.quiet_playback = true;
    watch_waits();
    // Quiet playback gives the same box and cursor as the watched run, but the frame never appears
    // and no tone plays.
    ASSERT_TRUE(press_alt(scan_y, keys("", 4, 20, enter)));
    for (const ScreenImage& image : pictures_while_waiting()) EXPECT_TRUE(same_picture(before, image));
    EXPECT_TRUE(shows(before));
    EXPECT_TRUE(box.box_mode);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.left, 11);
    EXPECT_EQ(box.bottom, 8);
    EXPECT_EQ(box.right, 29);
    EXPECT_EQ(cursor_position(), std::make_pair(6, 11));
    EXPECT_EQ(pc.speaker.tone_count, 0);
}

}  // namespace

// Keys in, picture out: Alt-W draws a frame; Alt-Y lays out a box without one; typing wraps in
// it; F4 ends box mode and the next key lands outside.
using MakeWindowJournalTest = EditorTest;

TEST_F(MakeWindowJournalTest, FrameMadeAndTemporaryBoxTypedIn)
{
    const std::string alt_w = extended_key(scan_w);
    const std::string alt_y = extended_key(scan_y);
    // Alt-W from (1, 1) to (3, 6); then Alt-Y from (5, 1) to (8, 5): the box rows 6-7, columns 2-4.
    std::string keys = alt_w + down + down + right + right + right + right + "\r";
    // After Alt-W the cursor is back at (1, 1), so the four Downs reach (5, 1) before Alt-Y.
    keys += down + down + down + down + alt_y + down + down + down + right + right + right + right + "\r";
    // The eight letters fill the 3-by-2 box with "abcdef", and then "gh" wrap to its first row
    // over "ab". F4 ends box mode, Home goes to (1, 1), and "Z" replaces the frame's corner.
    keys += "abcdefgh" + f4 + home + "Z";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(image_text(pictures.recorded, 1, 1, 9, 7),
              (std::vector<std::string>{"Z════╗ ", "║    ║ ", "╚════╝ ", "       ", "       ", " ghc   ",
                                        " def   ", "       ", "       "}));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
