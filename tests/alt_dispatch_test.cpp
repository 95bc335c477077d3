// The Alt-key dispatcher: letters without a command change nothing, the running mark, and the
// two sounds.
#include <string>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/sounds.h"
#include "tests/editor_harness.h"

namespace {

const TestScene scene{12, 40, colour_cyan, colour_red, colour_magenta};

class AltDispatchTest : public EditorTest {
protected:
    // Each test starts from this scene so that scene_kept(scene) can be checked after every step.
    void SetUp() override
    {
        EditorTest::SetUp();
        set_scene(scene);
    }
};

TEST_F(AltDispatchTest, KeysWithoutACommandChangeNothing)
{
    box = BoxRegion{true, 3, 4, 10, 20};
    type_text("k");
    // Each scan code runs on its own: a letter, zero, Escape, F1 and two high values. After each
    // one, the box set above, the one queued key "k" and the scene must be as they were.
    for (int scan : {int{scan_a}, 0, int{scan_escape}, int{scan_f1}, 200, 255}) {
        SCOPED_TRACE(scan);
        EXPECT_EQ(run_alt_command(static_cast<uint8_t>(scan)), code_returned);
        EXPECT_TRUE(scene_kept(scene));
        EXPECT_EQ(key_source.in_alt_command, 0);
        EXPECT_EQ(pc.keyboard.count, 1);
        EXPECT_TRUE(box.box_mode);
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(box.right, 20);
    }
}

// ESC pressed while a replayed Alt command runs is dropped; between commands it stops the playback.
TEST_F(AltDispatchTest, EscInterruptsPlaybackOnlyBetweenCommands)
{
    start_playback("\rxyz");
    type_key(27, scan_escape);
    // The ESC queued before the command is consumed inside it, so the keyboard count falls to 0.
    // The replayed keys must still complete the save, as pic.8d shows.
    EXPECT_EQ(run_alt_command(scan_s), code_returned);
    EXPECT_EQ(key_source.in_alt_command, 0);
    EXPECT_EQ(pc.keyboard.count, 0);
    EXPECT_TRUE(file_exists("pic.8d"));
    EXPECT_TRUE(scene_kept(scene));
    // Bells are counted from here, so exactly one more must come from what follows.
    const int bells = pc.speaker.bells;
    type_key(27, scan_escape);
    type_text("c");
    EXPECT_EQ(next_key(), 'x');
    EXPECT_EQ(pc.speaker.bells, bells + 1);
}

TEST_F(AltDispatchTest, MarkIsClearedAfterACommandThatFailed)
{
    type_text("\r");
    // A name in a directory that does not exist makes the save fail. The dispatcher must still
    // leave in_alt_command at 0, with one bell.
    EXPECT_EQ(run_alt_command(scan_s, "nodir/pic"), code_returned);
    EXPECT_EQ(key_source.in_alt_command, 0);
    EXPECT_EQ(pc.speaker.bells, 1);
}

TEST_F(AltDispatchTest, SoundsAreSilentInQuietPlayback)
{
    struct Case {
        bool quiet;
        int bells;
        int tones;
    };
    // In unquiet playback, beep and bump together must give one bell and one tone; in quiet
    // playback, neither.
    for (const Case& c : {Case{false, 1, 1}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.quiet);
        fresh_editor();
        set_scene(scene);
        key_source.quiet_playback = c.quiet;
        beep();
        bump();
        EXPECT_EQ(pc.speaker.bells, c.bells);
        EXPECT_EQ(pc.speaker.tone_count, c.tones);
        if (c.tones) {
            EXPECT_EQ(pc.speaker.tones[0].divisor, 4510);
        }
        EXPECT_TRUE(scene_kept(scene));
    }
}

}  // namespace
