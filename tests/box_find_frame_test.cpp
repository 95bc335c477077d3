// F4: the frame search around the cursor, in the current line style only, with compartments of
// divided frames, nested frames and frames without an inside; box mode on and off with its
// tunes.
#include "commands/box_toggle.h"
#include "commands/find_frame.h"
#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/editing_keys.h"
#include "session/key_source.h"
#include "tests/box_pictures.h"
#include "tests/command_scenes.h"
#include "tests/editor_harness.h"

namespace {

// A double frame divided by a line across, a double frame divided by a line down, a plain
// single frame, a frame inside a frame, a frame on row 1, one two columns wide, and a divided
// frame whose lower compartment has no row.
void lay_frames()
{
    lay_text(
        3, 10,
        {"╔══════════╗", "║          ║", "╠══════════╣", "║          ║", "║          ║", "╚══════════╝"});
    lay_text(3, 30, {"╔════╦════╗", "║    ║    ║", "║    ║    ║", "╚════╩════╝"});
    lay_text(3, 50, {"┌────┐", "│    │", "│    │", "└────┘"});
    lay_text(10, 40,
             {"╔═════════════════════════════╗", "║                             ║",
              "║    ╔═════════╗              ║", "║    ║         ║              ║",
              "║    ║         ║              ║", "║    ╚═════════╝              ║",
              "║                             ║", "║                             ║",
              "║                             ║", "║                             ║",
              "╚═════════════════════════════╝"});
    lay_text(1, 70, {"╔════════╗", "║        ║", "╚════════╝"});
    lay_text(20, 5, {"╔╗", "║║", "║║", "╚╝"});
    lay_text(19, 20, {"╔═══╗", "║   ║", "╠═══╣", "╚═══╝"});
}

class FindFrameTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        select_line_style(1);
        lay_frames();
    }
};

TEST_F(FindFrameTest, FindsTheFrameAroundTheCursor)
{
    struct Case {
        const char* what;
        int row;
        int column;
        bool found;
        BoxRegion inside;  // box_mode unused
    };
    const Case cases[] = {
        {"above a dividing line: the upper compartment", 4, 15, true, {false, 4, 11, 4, 20}},
        {"below it: the lower compartment", 7, 15, true, {false, 6, 11, 7, 20}},
        {"on the dividing line's left tee", 5, 10, true, {false, 6, 11, 7, 20}},
        {"left of a dividing line down", 5, 32, true, {false, 4, 31, 5, 34}},
        {"right of it", 5, 37, true, {false, 4, 36, 5, 39}},
        {"on the left side", 4, 30, true, {false, 4, 31, 5, 34}},
        {"on the right side, taken as a left side", 4, 40, false, {}},
        {"a single frame while the double style is selected", 4, 52, false, {}},
        {"inside the inner of two frames", 13, 50, true, {false, 13, 46, 14, 54}},
        {"in the outer frame right of the inner one", 13, 60, false, {}},
        {"in the outer frame below the inner one", 18, 60, true, {false, 11, 41, 19, 69}},
        {"in a frame on row 1", 2, 75, true, {false, 2, 71, 2, 78}},
        {"two columns wide: no column inside", 21, 5, true, {false, 21, 6, 22, 5}},
        {"no row inside, on the dividing line", 21, 23, true, {false, 22, 21, 21, 23}},
        {"outside every frame", 24, 60, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box_reset();
        set_cursor(c.row, c.column);
        EXPECT_EQ(find_frame(true), c.found);
        const BoxRegion expected = c.found ? c.inside : BoxRegion{};
        EXPECT_EQ(box.top, expected.top);
        EXPECT_EQ(box.left, expected.left);
        EXPECT_EQ(box.bottom, expected.bottom);
        EXPECT_EQ(box.right, expected.right);
        EXPECT_FALSE(box.box_mode);
        EXPECT_EQ(cursor_position(), std::make_pair(c.row, c.column));
    }
}

TEST_F(FindFrameTest, KnowsOnlyTheCurrentLineStyle)
{
    select_line_style(0);
    set_cursor(5, 53);
    EXPECT_TRUE(find_frame(true));
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.left, 51);
    EXPECT_EQ(box.bottom, 5);
    EXPECT_EQ(box.right, 54);
    box_reset();
    set_cursor(4, 15);
    EXPECT_FALSE(find_frame(true));
}

TEST_F(FindFrameTest, WithoutSnapshotSearchesTheScreenBuffer)
{
    set_cursor(4, 15);
    buf_clear();
    EXPECT_FALSE(find_frame(false));
    save_screen(screen_buffer);
    clear_screen();
    EXPECT_TRUE(find_frame(false));
    EXPECT_EQ(box.top, 4);
}

TEST_F(FindFrameTest, ToggleSwitchesBoxModeWithItsTunes)
{
    set_cursor(7, 15);
    toggle_box(true);
    EXPECT_TRUE(box.box_mode);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(tones_since(0), (std::vector<int>{note(523), note(587), note(659), note(698), note(784),
                                                note(880), note(988), note(1047)}));
    EXPECT_EQ(cursor_position(), std::make_pair(7, 15));

    toggle_box(true);
    EXPECT_FALSE(box.box_mode);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.bottom, 25);
    EXPECT_EQ(box.right, 80);
    EXPECT_EQ(tones_since(8), (std::vector<int>{note(1047), note(988), note(880), note(784), note(698),
                                                note(659), note(587), note(523)}));
    EXPECT_EQ(bell_count(), 0);
}

TEST_F(FindFrameTest, ToggleWithoutAFrameBeepsAndStaysOff)
{
    set_cursor(24, 60);
    toggle_box(true);
    EXPECT_FALSE(box.box_mode);
    EXPECT_EQ(box.bottom, 25);
    EXPECT_EQ(bell_count(), 1);
    EXPECT_EQ(pc.speaker.tone_count, 0);
}

TEST_F(FindFrameTest, QuietPlaybackSoundsNothing)
{
    key_source.quiet_playback = true;
    set_cursor(24, 60);
    toggle_box(true);
    set_cursor(7, 15);
    toggle_box(true);
    EXPECT_TRUE(box.box_mode);
    toggle_box(true);
    EXPECT_FALSE(box.box_mode);
    EXPECT_EQ(bell_count(), 0);
    EXPECT_EQ(pc.speaker.tone_count, 0);
}

// A frame two columns wide or two rows high gives a box without cells: the cursor keys that
// wrap around the box leave the cursor where it is, so it never leaves the screen, and typing
// beeps and writes nothing; F4 ends it.
TEST_F(FindFrameTest, BoxWithoutCellsKeepsTheCursorOnTheScreen)
{
    struct Case {
        const char* what;
        BoxRegion box;
        int row;
        int column;
    };
    const Case cases[] = {
        {"two rows high at the top", {true, 2, 10, 1, 20}, 1, 9},
        {"two rows high at the bottom", {true, 25, 10, 24, 20}, 24, 9},
        {"two columns wide at the left", {true, 1, 2, 25, 1}, 1, 1},
        {"two columns wide at the right", {true, 1, 80, 25, 79}, 25, 79},
    };
    for (const Case& c : cases) {
        for (void (*move)() : {move_left, move_right, move_up, move_down, move_next_line}) {
            SCOPED_TRACE(c.what);
            box = c.box;
            set_cursor(c.row, c.column);
            move();
            EXPECT_EQ(cursor_position(), std::make_pair(c.row, c.column));
        }
    }
}

TEST_F(FindFrameTest, BoxWithoutCellsTakesNoTyping)
{
    ScreenImage before;
    save_screen(before);
    set_cursor(21, 5);
    type_extended(scan_f4);
    type_text("ab");
    type_extended(scan_f4);
    type_text("c");
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_FALSE(box.box_mode);
    EXPECT_EQ(bell_count(), 2);
    EXPECT_EQ(cell_char(21, 5), 'c');
    lay_text(21, 5, {"║"});
    ScreenImage after;
    save_screen(after);
    EXPECT_TRUE(same_picture(before, after));
}

}  // namespace

// Keys in, picture out: a frame typed with its characters, F4 inside it, typing that wraps
// inside the box (the lower-right corner goes back to the first cell), F4 off, one more key.
using FindFrameJournalTest = EditorTest;

TEST_F(FindFrameJournalTest, TypingInsideAFoundBox)
{
    using namespace journal_keys;
    const std::string keys =
        "\xC9\xCD\xCD\xCD\xCD\xBB\r\xBA    \xBA\r\xBA    \xBA\r\xC8\xCD\xCD\xCD\xCD\xBC" + up + up + left +
        left + left + left + left + f4 + "abcdefghij" + f4 + "Z";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(image_text(pictures.recorded, 1, 1, 5, 7),
              (std::vector<std::string>{"╔════╗ ", "║ijZd║ ", "║efgh║ ", "╚════╝ ", "       "}));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
