// F7: the frame grown with the arrows and shrunk with 8, 2, 4 and 6, what each step shows, the
// edges and the smallest box, ESC removing the frame, the tunes, help and the keys that do
// nothing.
#include "commands/box_grow.h"
#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/box_pictures.h"
#include "tests/command_scenes.h"
#include "tests/editor_harness.h"

namespace {

constexpr uint8_t frame_attribute = 0x1E;

class GrowBoxTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        lay_picture();
    }

    // A single frame with text inside, the picture around it, and the frame's inside as the box.
    void lay_picture()
    {
        select_line_style(0);
        lay_text(4, 9, {"012345678"});
        lay_text(5, 10, {"┌─────┐", "│abcde│Q", "│fghij│", "└─────┘"}, frame_attribute);
        lay_text(9, 9, {"012345678"});
        // The box is the frame's inside: the frame covers rows 5-8 and columns 10-16, so its
        // inside is rows 6-7 and columns 11-15. The digit rows 4 and 9 and the Q at column 17 sit
        // where a grow step will cover them.
        box = BoxRegion{true, 6, 11, 7, 15};
        // The tests expect these colours to make the current attribute 0x4A, which differs from
        // frame_attribute, so each cell shows which of the two it took.
        set_colours(10, 4, 0);
        set_cursor(7, 13);
    }

    // Runs the mode with these keys typed, then F7 unless end is false; false when the keys
    // ran out.
    bool run_mode(const std::vector<PcKey>& keys, bool end = true)
    {
        for (const PcKey& key : keys) type_key(key.character, key.scan);
        if (end) type_extended(scan_f7);
        // code_returned means grow_box returned before the typed keys were used up. With end
        // false, the keys themselves must contain the key that ends the mode, such as ESC.
        return run_until_keys_run_out(grow_box) == code_returned;
    }
};

const PcKey up{0, scan_up};
const PcKey down{0, scan_down};
const PcKey left{0, scan_left};
const PcKey right{0, scan_right};
const PcKey escape{27, scan_escape};

// Shrink keys are plain characters with no scan code, unlike the arrows, which carry only a scan
// code.
PcKey digit(char c) { return PcKey{static_cast<uint8_t>(c), 0}; }

TEST_F(GrowBoxTest, EachStepMovesOneSide)
{
    struct Case {
        const char* what;
        std::vector<PcKey> keys;
        BoxRegion after;
        std::vector<std::string> rows;  // rows 3-10, columns 8-18
    };
    // The picture as lay_picture leaves it, expected wherever the steps cancel out or do nothing.
    const std::vector<std::string> unchanged = {"           ", " 012345678 ", "  ┌─────┐  ", "  │abcde│Q ",
                                                "  │fghij│  ", "  └─────┘  ", " 012345678 ", "           "};
    // In "grow up", the top changes from 6 to 5, so the frame's top moves to row 4 over digits
    // 1-7; columns 9 and 17 keep 0 and 8. In "grow right twice", the first step covers Q at column
    // 17 and the second brings it back inside the box, so what the frame covers is kept.
    const Case cases[] = {
        {"grow up",
         {up},
         {true, 5, 11, 7, 15},
         {"           ", " 0┌─────┐8 ", "  │     │  ", "  │abcde│Q ", "  │fghij│  ", "  └─────┘  ",
          " 012345678 ", "           "}},
        {"grow down",
         {down},
         {true, 6, 11, 8, 15},
         {"           ", " 012345678 ", "  ┌─────┐  ", "  │abcde│Q ", "  │fghij│  ", "  │     │  ",
          " 0└─────┘8 ", "           "}},
        {"grow left",
         {left},
         {true, 6, 10, 7, 15},
         {"           ", " 012345678 ", " ┌──────┐  ", " │ abcde│Q ", " │ fghij│  ", " └──────┘  ",
          " 012345678 ", "           "}},
        {"grow right: the picture beside the frame is covered",
         {right},
         {true, 6, 11, 7, 16},
         {"           ", " 012345678 ", "  ┌──────┐ ", "  │abcde │ ", "  │fghij │ ", "  └──────┘ ",
          " 012345678 ", "           "}},
        {"grow right twice: the covered picture shows inside",
         {right, right},
         {true, 6, 11, 7, 17},
         {"           ", " 012345678 ", "  ┌───────┐", "  │abcde Q│", "  │fghij  │", "  └───────┘",
          " 012345678 ", "           "}},
        {"shrink from below with 8",
         {digit('8')},
         {true, 6, 11, 6, 15},
         {"           ", " 012345678 ", "  ┌─────┐  ", "  │abcde│Q ", "  └─────┘  ", "           ",
          " 012345678 ", "           "}},
        {"shrink from above with 2",
         {digit('2')},
         {true, 7, 11, 7, 15},
         {"           ", " 012345678 ", "           ", "  ┌─────┐Q ", "  │fghij│  ", "  └─────┘  ",
          " 012345678 ", "           "}},
        {"shrink from the right with 4",
         {digit('4')},
         {true, 6, 11, 7, 14},
         {"           ", " 012345678 ", "  ┌────┐   ", "  │abcd│ Q ", "  │fghi│   ", "  └────┘   ",
          " 012345678 ", "           "}},
        {"shrink from the left with 6",
         {digit('6')},
         {true, 6, 12, 7, 15},
         {"           ", " 012345678 ", "   ┌────┐  ", "   │bcde│Q ", "   │ghij│  ", "   └────┘  ",
          " 012345678 ", "           "}},
        {"grow up, then shrink from above",
         {up, up, digit('2'), digit('2')},
         {true, 6, 11, 7, 15},
         unchanged},
        {"grow down, then shrink from below", {down, digit('8')}, {true, 6, 11, 7, 15}, unchanged},
        {"grow left, then shrink from the left",
         {left, left, digit('6'), digit('6')},
         {true, 6, 11, 7, 15},
         unchanged},
        {"grow right, then shrink from the right", {right, digit('4')}, {true, 6, 11, 7, 15}, unchanged},
        {"keys that do nothing",
         {{'x', 0}, {13, 0}, digit('5'), {0, scan_f6}, {0, scan_f8}, {0, scan_home}},
         {true, 6, 11, 7, 15},
         unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new editor and picture, so no case sees what an earlier case
        // changed.
        fresh_editor();
        lay_picture();
        ASSERT_TRUE(run_mode(c.keys));
        EXPECT_EQ(shown_text(3, 8, 10, 18), c.rows);
        EXPECT_EQ(box.top, c.after.top);
        EXPECT_EQ(box.left, c.after.left);
        EXPECT_EQ(box.bottom, c.after.bottom);
        EXPECT_EQ(box.right, c.after.right);
        EXPECT_TRUE(box.box_mode);
        // Whatever the steps, the mode leaves the cursor on the box's first cell.
        EXPECT_EQ(cursor_position(),
                  std::make_pair(static_cast<int>(c.after.top), static_cast<int>(c.after.left)));
        EXPECT_EQ(colours.attribute, 0x4A);
    }
}

TEST_F(GrowBoxTest, GrowRestoresAfterShrinkCellForCell)
{
    ScreenImage before;
    save_screen(before);
    // Four grows then four shrinks in the opposite order must give back every character and
    // attribute. This includes the Q that the right grow covered.
    ASSERT_TRUE(run_mode({up, down, left, right, digit('2'), digit('8'), digit('6'), digit('4')}));
    ScreenImage after;
    save_screen(after);
    EXPECT_TRUE(same_picture(before, after));
}

TEST_F(GrowBoxTest, NewFramePiecesTakeTheAttributeBesideThem)
{
    // After up and right, the box covers rows 5-7 and columns 11-16, so its frame covers rows 4-8
    // and columns 10-17. The cells checked next are new pieces of its left, right, top and bottom
    // sides.
    ASSERT_TRUE(run_mode({up, right}));
    EXPECT_EQ(cell_attr(5, 10), frame_attribute);
    EXPECT_EQ(cell_attr(5, 17), frame_attribute);
    EXPECT_EQ(cell_attr(4, 16), frame_attribute);
    EXPECT_EQ(cell_attr(8, 16), frame_attribute);
    // The cells a grow step opens inside show blanks in the current attribute where the frame was.
    EXPECT_EQ(cell_attr(5, 12), 0x4A);
    EXPECT_EQ(cell_attr(6, 16), 0x4A);
}

TEST_F(GrowBoxTest, EscapeRemovesTheFrame)
{
    // ESC ends the mode here, so no F7 is typed. The box keeps its two right steps (right = 17)
    // and stays in box mode. Only the frame is blanked, and Q stays inside.
    ASSERT_TRUE(run_mode({right, right, escape}, false));
    EXPECT_EQ(shown_text(3, 8, 10, 18),
              (std::vector<std::string>{"           ", " 012345678 ", "           ", "   abcde Q ",
                                        "   fghij   ", "           ", " 012345678 ", "           "}));
    EXPECT_TRUE(box.box_mode);
    EXPECT_EQ(box.right, 17);
    // The blanked frame cells take the current attribute, not frame_attribute.
    EXPECT_EQ(cell_attr(5, 10), 0x4A);
    EXPECT_EQ(cursor_position(), std::make_pair(6, 11));
    // The start tune twice, the end tune four times.
    std::vector<int> tune;
    for (int i = 0; i < 2; i++) tune.insert(tune.end(), {note(523), note(1047)});
    for (int i = 0; i < 4; i++) tune.insert(tune.end(), {note(1047), note(523)});
    // Each tune is two notes, so the end tune adds eight tones after the four of the start.
    EXPECT_EQ(tones_since(0), tune);
}

TEST_F(GrowBoxTest, EndKeyF7LeavesTheFrame)
{
    ASSERT_TRUE(run_mode({}));
    // Ending with F7 plays the end tune twice, where ESC plays it four times.
    EXPECT_EQ(tones_since(0), (std::vector<int>{note(523), note(1047), note(523), note(1047), note(1047),
                                                note(523), note(1047), note(523)}));
}

TEST_F(GrowBoxTest, EdgesAndTheSmallestBoxBump)
{
    struct Case {
        const char* what;
        BoxRegion box;
        PcKey key;
    };
    const Case cases[] = {
        {"frame on row 1", {true, 2, 30, 4, 40}, up},
        {"frame on row 25", {true, 20, 30, 24, 40}, down},
        {"frame on column 1", {true, 10, 2, 12, 40}, left},
        {"frame on column 80", {true, 10, 30, 12, 79}, right},
        {"one row high, 8", {true, 10, 30, 10, 40}, digit('8')},
        {"one row high, 2", {true, 10, 30, 10, 40}, digit('2')},
        {"one column wide, 4", {true, 10, 30, 12, 30}, digit('4')},
        {"one column wide, 6", {true, 10, 30, 12, 30}, digit('6')},
        {"no row inside, 8", {true, 11, 30, 10, 40}, digit('8')},
        {"no column inside, 6", {true, 10, 31, 12, 30}, digit('6')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_editor();
        lay_picture();
        // A filled screen with a frame drawn just outside the box, so a step that wrongly went
        // ahead would change the picture.
        fill_display_with_pattern();
        set_colours(7, 0, 0);
        set_cursor(c.box.top, c.box.left);
        box = c.box;
        draw_frame(c.box.top - 1, c.box.left - 1, c.box.bottom + 1, c.box.right + 1);
        ScreenImage before;
        save_screen(before);
        ASSERT_TRUE(run_mode({c.key}));
        ScreenImage after;
        save_screen(after);
        // A blocked key leaves every cell and every side of the box as it was.
        EXPECT_TRUE(same_picture(before, after));
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.bottom, c.box.bottom);
        EXPECT_EQ(box.right, c.box.right);
        ASSERT_GE(pc.speaker.tone_count, 5);
        // Tone 4 is the first after the start tune's four notes, and a blocked step sounds note(3)
        // there. The last two cases have top > bottom or left > right, yet they bump the same way.
        EXPECT_EQ(tones_since(4)[0], note(3));
    }
}

TEST_F(GrowBoxTest, WithoutBoxModeBeeps)
{
    // An empty region has box mode off.
    box = BoxRegion{};
    type_text("8");
    grow_box();
    EXPECT_EQ(bell_count(), 1);
    // Without box mode, grow_box beeps and plays no tune. The typed 8 remains unread.
    EXPECT_EQ(pc.keyboard.count, 1);
    EXPECT_EQ(pc.speaker.tone_count, 0);
}

// The status line below the picture shows the box as the mode changes it, before the mode ends.
TEST_F(GrowBoxTest, StatusLineFollowsTheBox)
{
    PcStatus seen;
    type_key(0, scan_up);
    type_key(0, scan_left);
    // The status is taken when the mode waits for F7, after the up and left steps. That makes the
    // box rows 5-7 and columns 10-15.
    type_when_waiting("", [&] { seen = pc.status; });
    type_extended_when_waiting(scan_f7);
    ASSERT_EQ(run_until_keys_run_out(grow_box), code_returned);
    EXPECT_TRUE(seen.published);
    EXPECT_TRUE(seen.box_mode);
    EXPECT_EQ((std::vector<int>{seen.box_top, seen.box_left, seen.box_bottom, seen.box_right}),
              (std::vector<int>{5, 10, 7, 15}));
}

TEST_F(GrowBoxTest, HelpFlashesFourMessages)
{
    watch_waits();
    ASSERT_TRUE(run_mode({{0, scan_f1}}));
    // Each help message appears on row 1 during one wait for a key.
    EXPECT_TRUE(shown_while_waiting(1, "You are in GROW/SHRINK BOX mode.", 1));
    EXPECT_TRUE(shown_while_waiting(
        1, "Use cursor keys to grow box, or hold Shift key with cursor keys to shrink box.", 1));
    EXPECT_TRUE(
        shown_while_waiting(1, "To end, hit F7 (box remains visible), or hit ESC and box disappears.", 1));
    EXPECT_TRUE(shown_while_waiting(1, "You will still be in box mode after pressing F7 or ESC.", 1));
    // Row 1 is blank again once the help is over.
    EXPECT_EQ(shown_text(1, 1, 1, 5), (std::vector<std::string>{"     "}));
}

TEST_F(GrowBoxTest, QuietPlaybackSoundsNothing)
{
    key_source.quiet_playback = true;
    // The steps still apply without sound: up moves the top to 5, and two shrinks from below take
    // the bottom from 7 to 5.
    ASSERT_TRUE(run_mode({up, digit('8'), digit('8'), escape}, false));
    EXPECT_EQ(pc.speaker.tone_count, 0);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.bottom, 5);
}

}  // namespace

// Keys in, picture out: a frame made with Alt-W and taken by F4; F7 grows it right and down
// and shrinks it from above, typing fills the new box, F7 again with ESC removes the frame and
// leaves the cursor in the box's first cell.
using GrowBoxJournalTest = EditorTest;

TEST_F(GrowBoxJournalTest, GrownShrunkAndUnframed)
{
    const std::string alt_w = extended_key(scan_w);
    // The journal keys, not the keys of the mode tests above.
    using journal_keys::f4, journal_keys::f7, journal_keys::down, journal_keys::right;
    // A frame from (1, 1) to (4, 5); F4 inside it gives rows 2-3, columns 2-4.
    std::string keys = alt_w + down + down + down + right + right + right + "\r" + down + right + f4;
    // F7 grows right twice (columns 2-6) and down (rows 2-4), then 2 shrinks from above to rows
    // 3-4. That gives 10 cells, and the eight letters fill abcde on row 3 and fgh on row 4. The
    // second F7 starts the mode again, and ESC ends it by removing the frame. The cursor goes to
    // (3, 2), where Z replaces a.
    keys += f7 + right + right + down + "2" + f7 + "abcdefgh" + f7 + "\x1b" + "Z";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(
        image_text(pictures.recorded, 1, 1, 6, 8),
        (std::vector<std::string>{"        ", "        ", " Zbcde  ", " fgh    ", "        ", "        "}));
    // Replaying the same keys quietly or visibly must give the picture the recording gave.
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
