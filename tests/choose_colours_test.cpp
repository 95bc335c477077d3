// Alt-C: colours by number or by attribute, fallbacks for answers that are not numbers, and the
// screen and cursor left as they were.
#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

const TestScene scene{12, 40, colour_light_grey, colour_black, colour_black};

class ColoursTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        set_up();
    }

    // The double-line style and the scene, on a fresh editor.
    void set_up()
    {
        select_line_style(1);
        set_scene(scene);
    }

    // Runs Alt-C with these keys typed; false when the keys ran out first.
    bool press_alt_c(const std::string& keys)
    {
        type_text(keys);
        return run_alt_command(scan_c) == code_returned;
    }

    void expect_screen_untouched()
    {
        ASSERT_TRUE(display_shows_pattern());
        EXPECT_EQ(cursor_position(), std::make_pair(scene.row, scene.column));
    }
};

TEST_F(ColoursTest, AnswersSetTheColours)
{
    struct Case {
        const char* keys;
        int foreground;
        int background;
        int border;
        int attribute;
    };
    const Case cases[] = {
        {"\r\r\r", 7, 0, 0, 0x07},                                  // empty answers keep what was
        {"14\r1\r4\r", 14, 1, 4, 30},                               // yellow on blue, red border
        {"A112\r", 0, 7, 0, 0x70},                                  // attribute form: no more questions
        {"a112\r", 0, 7, 0, 0x70},      {"A200\r", 24, 4, 0, 200},  // blinking foreground from the attribute
        {"12x\r3\r2\r", 7, 3, 2, 0x37},  // a non-number falls back, the others apply
        {"2\r1\r-1\r", 2, 1, 0, 0x12},   // the minus sign is not a digit
        {"20\r0\r0\r", 20, 0, 0, 0x84},  // 20 is blinking red
        {"1 2\r\r\r", 7, 0, 0, 0x07},    // a blank between digits is not a number
        {"A\r", 0, 0, 0, 0x00},          // no digits: attribute 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        set_colours(scene.foreground, scene.background, scene.border);
        ASSERT_TRUE(press_alt_c(c.keys));
        EXPECT_EQ(colours.foreground, c.foreground);
        EXPECT_EQ(colours.background, c.background);
        EXPECT_EQ(colours.border, c.border);
        EXPECT_EQ(colours.attribute, c.attribute);
        EXPECT_EQ(pc.adapter.border, c.border);
        expect_screen_untouched();
        EXPECT_EQ(key_source.in_alt_command, 0);
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(ColoursTest, BorderAnswerOfManyDigitsKeepsItsLowByte)
{
    ASSERT_TRUE(press_alt_c("\r\r" + std::string(200, '9') + "\r"));
    EXPECT_EQ(colours.foreground, 7);
    EXPECT_LE(colours.border, 255);
    expect_screen_untouched();
}

TEST_F(ColoursTest, PromptsAskInTurn)
{
    EXPECT_FALSE(press_alt_c(""));
    EXPECT_EQ(row_text(2, 2, 22), "Foreground color ===>");
    EXPECT_EQ(row_text(3, 2, 21), " or attribute (Axxx)");
    EXPECT_EQ(cell_char(4, 30), frame_chars.lower_right[0]);
    EXPECT_EQ(cell_attr(1, 1), 0x0A);
    EXPECT_EQ(cell_attr(2, 2), 0x1F);

    fresh_editor();
    set_up();
    EXPECT_FALSE(press_alt_c("5\r"));
    EXPECT_EQ(row_text(2, 2, 22), "Background color ===>");
    // The second frame is drawn in the text colours, and row 4 is the picture again.
    EXPECT_EQ(cell_attr(1, 1), 0x1F);
    EXPECT_EQ(cell_char(4, 30), pattern_char(4, 30));

    fresh_editor();
    set_up();
    EXPECT_FALSE(press_alt_c("5\r6\r"));
    EXPECT_EQ(row_text(2, 2, 18), "Border color ===>");
}

TEST_F(ColoursTest, TypingAfterwardsUsesTheNewColoursAndQuietPlaybackDrawsNothing)
{
    key_source.quiet_playback = true;
    ASSERT_TRUE(press_alt_c("14\r1\r4\r"));
    EXPECT_EQ(colours.attribute, 30);
    expect_screen_untouched();
    key_source.quiet_playback = false;
    put_char('x');
    EXPECT_EQ(cell_attr(12, 40), 30);
}

}  // namespace

// The model of a command's golden journal: keys in, picture out, and the same picture from a
// quiet and a visible playback of the journal the run wrote.
using ColoursJournalTest = EditorTest;

TEST_F(ColoursJournalTest, TypedAfterAltCInBothFormsAndReplayedTheSameWay)
{
    // Alt-C 14 1 4, "ab", Alt-C A79 (bright white on red), "c".
    const std::string keys = extended_key(scan_c) + "14\r1\r4\rab" + extended_key(scan_c) + "A79\rc";
    const JournalPictures pictures = record_and_replay(keys);
    ScreenImage expected;
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        expected.bytes[i] = ' ';
        expected.bytes[i + 1] = 0x07;
    }
    const uint8_t cells[][2] = {{'a', 0x1E}, {'b', 0x1E}, {'c', 0x4F}};
    for (int column = 1; column <= 3; column++) {
        expected.bytes[cell_offset(1, column)] = cells[column - 1][0];
        expected.bytes[attr_offset(1, column)] = cells[column - 1][1];
    }
    EXPECT_TRUE(same_picture(expected, pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
