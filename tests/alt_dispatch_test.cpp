// The Alt-key dispatcher: letters without a command change nothing, the running mark, and the
// two sounds.
#include <cstdio>
#include <string>

#include "commands/alt_dispatch.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/sounds.h"
#include "tests/editor_harness.h"

namespace {

class AltDispatchTest : public EditorTest {
protected:
    char program[7] = "tessed";
    char name[4] = "pic";
    char* argv[3] = {program, name, nullptr};

    void SetUp() override
    {
        EditorTest::SetUp();
        fill_display_with_pattern();
        set_cursor(12, 40);
        set_colours(3, 4, 5);
    }

    void expect_scene()
    {
        ASSERT_TRUE(display_shows_pattern());
        EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
        EXPECT_EQ(colours.foreground, 3);
        EXPECT_EQ(colours.background, 4);
        EXPECT_EQ(colours.border, 5);
    }
};

TEST_F(AltDispatchTest, KeysWithoutACommandChangeNothing)
{
    box = BoxRegion{true, 3, 4, 10, 20};
    type_text("k");
    for (int scan : {30, 0, 1, 59, 200, 255}) {
        SCOPED_TRACE(scan);
        alt_command(static_cast<uint8_t>(scan), 2, argv);
        expect_scene();
        EXPECT_EQ(in_alt_command, 0);
        EXPECT_EQ(pc.keyboard.count, 1);
        EXPECT_TRUE(box.box_mode);
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(box.right, 20);
    }
}

// ESC pressed while a replayed Alt command runs is dropped; between commands it stops the playback.
TEST_F(AltDispatchTest, EscInterruptsPlaybackOnlyBetweenCommands)
{
    write_file("pic.8j", "\rxyz");
    std::snprintf(journal_name, sizeof journal_name, "pic.8j");
    journal = std::fopen(journal_name, "rb");
    journal_length = 4;
    recording = false;
    type_key(27, 1);
    alt_command(31, 2, argv);
    EXPECT_EQ(in_alt_command, 0);
    EXPECT_EQ(pc.keyboard.count, 0);
    EXPECT_TRUE(file_exists("pic.8d"));
    expect_scene();
    const int bells = pc.speaker.bells;
    type_key(27, 1);
    type_text("c");
    EXPECT_EQ(next_key(), 'x');
    EXPECT_EQ(pc.speaker.bells, bells + 1);
}

TEST_F(AltDispatchTest, MarkIsClearedAfterACommandThatFailed)
{
    char bad_name[] = "nodir/pic";
    char* bad_argv[3] = {program, bad_name, nullptr};
    type_text("\r");
    alt_command(31, 2, bad_argv);
    EXPECT_EQ(in_alt_command, 0);
    EXPECT_EQ(pc.speaker.bells, 1);
}

TEST_F(AltDispatchTest, SoundsAreSilentInQuietPlayback)
{
    struct Case {
        bool quiet;
        int bells;
        int tones;
    };
    for (const Case& c : {Case{false, 1, 1}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.quiet);
        pc_reset();
        install_test_binding();
        screen_reset();
        fill_display_with_pattern();
        set_cursor(12, 40);
        set_colours(3, 4, 5);
        quiet_playback = c.quiet;
        beep();
        bump();
        EXPECT_EQ(pc.speaker.bells, c.bells);
        EXPECT_EQ(pc.speaker.tone_count, c.tones);
        if (c.tones) {
            EXPECT_EQ(pc.speaker.tones[0].divisor, 4510);
        }
        expect_scene();
    }
}

}  // namespace
