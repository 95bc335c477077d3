// Alt-Z: the question and its answers, the whole screen or only the box cleared to the current
// attribute, and the picture untouched after N or nothing.
#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/box_pictures.h"
#include "tests/command_harness.h"
#include "tests/command_scenes.h"

namespace {

// The fixture places the cursor at row 7, column 20.
class ClearBoxTest : public PatternCommandTest {
protected:
    ClearBoxTest() : PatternCommandTest(7, 20) {}

    // The picture before with the cells from (top, left) to (bottom, right) blank in 0x1E.
    ScreenImage cleared(int top, int left, int bottom, int right)
    {
        // Starts from the saved pattern. 32 is a space, and 0x1E is background 1 over foreground
        // 14, from the colours 14, 1, 3.
        ScreenImage expected = before;
        for (int row = top; row <= bottom; row++)
            for (int column = left; column <= right; column++) {
                expected.bytes[cell_offset(row, column)] = 32;
                expected.bytes[attr_offset(row, column)] = 0x1E;
            }
        return expected;
    }

    void expect_colours()
    {
        EXPECT_EQ(colours.attribute, 0x1E);
        // The border is the third colour given to set_colours.
        EXPECT_EQ(pc.adapter.border, 3);
    }
};

TEST_F(ClearBoxTest, AnswersToTheQuestion)
{
    struct Case {
        const char* keys;
        bool clears;
        int bells;
    };
    // Each case states whether the screen is cleared and how many bells ring. Every answer that is
    // not Y, N or empty rings once, so "x\rq\ry\r" rings twice and then clears. A leading blank is
    // accepted.
    const Case cases[] = {
        {"Y\r", true, 0},  {"y\r", true, 0},   {"yes\r", true, 0},  {" y\r", true, 0},      {"\r", false, 0},
        {"N\r", false, 0}, {"no\r", false, 0}, {"x\r\r", false, 1}, {"x\rq\ry\r", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A fresh editor for each case keeps bells and cursor state from carrying over into the
        // next case.
        fresh_editor();
        set_pattern_scene();
        watch_waits();
        ASSERT_TRUE(press_alt(scan_z, c.keys));
        EXPECT_TRUE(shows(c.clears ? cleared(1, 1, 25, 80) : before));
        // Clearing the whole screen homes the cursor. Otherwise it stays at the fixture's 7, 20.
        EXPECT_EQ(cursor_position(), c.clears ? std::make_pair(1, 1) : std::make_pair(7, 20));
        EXPECT_EQ(bell_count(), c.bells);
        // The retry message is seen while waiting exactly when a bell rang.
        EXPECT_EQ(shown_while_waiting(1, "Please respond with Y or N", 1), c.bells > 0);
        EXPECT_EQ(pc.keyboard.count, 0);
        expect_colours();
    }
}

TEST_F(ClearBoxTest, InABoxOnlyItsCellsAreCleared)
{
    // Only rows 6 to 8 and columns 11 to 29 are cleared, and the cursor goes to the box's top-left
    // cell.
    box = BoxRegion{true, 6, 11, 8, 29};
    ASSERT_TRUE(press_alt(scan_z, "y\r"));
    EXPECT_TRUE(shows(cleared(6, 11, 8, 29)));
    EXPECT_EQ(cursor_position(), std::make_pair(6, 11));
    expect_colours();
    EXPECT_TRUE(box.box_mode);
}

TEST_F(ClearBoxTest, QuestionNamesTheScreenOrTheWindow)
{
    // An empty answer refuses, so the screen must still match before after the prompt.
    type_when_waiting("\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_z));
    ASSERT_FALSE(pictures_while_waiting().empty());
    const ScreenImage& asked = pictures_while_waiting().front();
    EXPECT_EQ(image_text(asked, 2, 1, 2, 40)[0], "║Clear Screen - Are you sure (Y/N) ==>  ");
    EXPECT_EQ(image_text(asked, 3, 80, 3, 80)[0], "╝");
    // The frame is drawn in 0x0A and the prompt text in 0x1F. Column 70 of the prompt row is in
    // 0x10.
    EXPECT_EQ(asked.bytes[attr_offset(1, 1)], 0x0A);
    EXPECT_EQ(asked.bytes[attr_offset(2, 2)], 0x1F);
    EXPECT_EQ(asked.bytes[attr_offset(2, 70)], 0x10);
    EXPECT_TRUE(shows(before));

    // With box mode on, the same question names the window instead of the screen.
    box = BoxRegion{true, 6, 11, 8, 29};
    type_when_waiting("\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_z));
    EXPECT_TRUE(shown_while_waiting(2, "Clear Window - Are you sure (Y/N) ==>"));
}

TEST_F(ClearBoxTest, QuietPlaybackAsksNothingAndReadsOnUntilAnAnswer)
{
    key_source.quiet_playback = true;
    watch_waits();
    // Wrong answers are skipped silently, with no bell, until the "y" clears the screen.
    ASSERT_TRUE(press_alt(scan_z, "x\rmaybe\ry\r"));
    EXPECT_TRUE(shows(cleared(1, 1, 25, 80)));
    EXPECT_EQ(bell_count(), 0);
    for (const ScreenImage& image : pictures_while_waiting())
        EXPECT_FALSE(image_text(image, 2, 2, 2, 6)[0] == "Clear");
}

}  // namespace

// Keys in, picture out: text typed, a box found with F4 around part of it and cleared with
// Alt-Z, box mode off, and a key typed where the cursor was left.
using ClearBoxJournalTest = EditorTest;

TEST_F(ClearBoxJournalTest, BoxCleared)
{
    const std::string alt_w = extended_key(scan_w);
    const std::string alt_z = extended_key(scan_z);
    using namespace journal_keys;
    // The colours 14, 1, 0 give attribute 0x1E, which is checked on the cleared cell later.
    std::string keys = extended_key(scan_c) + "14\r1\r0\r";  // yellow on blue
    keys += alt_w + down + down + down + right + right + right + right + right + "\r";
    // The first Alt-Z is refused with "n". The second rejects "?" and accepts "y". Only the box
    // interior with "abcdefgh" is cleared, so the frame survives, and "Q" lands at row 2, column
    // 2.
    keys += down + right + f4 + "abcdefgh" + alt_z + "n\r" + alt_z + "?\ry\r" + f4 + "Q";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(image_text(pictures.recorded, 1, 1, 5, 8),
              (std::vector<std::string>{"╔═════╗ ", "║Q    ║ ", "║     ║ ", "╚═════╝ ", "        "}));
    EXPECT_EQ(pictures.recorded.bytes[attr_offset(3, 3)], 0x1E);
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
