// Alt-X: the answers that end the program, cancel, or ask again; a recorded exit replayed.
#include <cstdio>
#include <string>

#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

// The result run_until_keys_run_out gives when its function returned, here meaning the question
// was cancelled.
constexpr int returned = code_returned;
const TestScene scene{7, 44, colour_light_cyan, colour_green, colour_magenta};
// The journal bytes Alt-X leaves, to compare with what recording wrote.
const std::string alt_x = extended_key(scan_x);

// Alt-X as the command loop takes it: both key bytes from the key source, then the command. The
// result of run_until_keys_run_out.
int press_alt_x()
{
    // Stays keys_ran_out unless run_alt_command gets to return.
    int result = keys_ran_out;
    const int read = run_until_keys_run_out([&result] {
        const KeyPress key = next_key_press();
        // A key with a nonzero character passes that character in place of a scan code.
        result = run_alt_command(key.character == 0 ? key.scan : key.character);
    });
    // When the outer run did not return normally (keys ran out, or the program ended), that
    // outcome wins over the inner result.
    return read == code_returned ? result : read;
}

using ExitTest = EditorTest;

TEST_F(ExitTest, AnswersInRecordMode)
{
    struct Case {
        const char* answer;
        int result;
        int bells;
    };
    // Each case is an answer, the expected result (0: the program ended; returned: cancelled) and
    // bells. "x\rn\r": x is not understood, one bell, asked again, n cancels. "ok\r?\ry\r": two
    // bells, then yes.
    const Case cases[] = {
        {"y\r", 0, 0},           {"Y\r", 0, 0},        {"yes\r", 0, 0},       {" y \r", 0, 0},
        {"n\r", returned, 0},    {"\r", returned, 0},  {"No\r", returned, 0}, {"  \r", returned, 0},
        {"x\rn\r", returned, 1}, {"ok\r?\ry\r", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fresh_editor();
        start_recording();
        set_scene(scene);
        type_extended(scan_x);
        type_text(c.answer);
        EXPECT_EQ(press_alt_x(), c.result);
        EXPECT_EQ(pc.speaker.bells, c.bells);
        if (c.result == returned) {
            EXPECT_EQ(key_source.in_alt_command, 0);
            EXPECT_FALSE(key_source.exit_prompt_saved);
            EXPECT_TRUE(scene_kept(scene));
            EXPECT_EQ(pc.cursor.start_line, 6);
            EXPECT_EQ(pc.cursor.end_line, 7);
            // A cancelled run leaves the journal open; closing it here keeps it from reaching the
            // next case.
            std::fclose(key_source.journal);
            key_source.journal = nullptr;
        } else {
            // The journal was closed on the way out: every key of the run is on disk.
            EXPECT_EQ(key_source.journal, nullptr);
            // Recording kept exactly the Alt-X and the answer typed.
            EXPECT_EQ(read_file("pic.8j"), alt_x + c.answer);
            EXPECT_EQ(row_text(1), std::string(80, ' '));
            EXPECT_EQ(cell_attr(1, 1), 7);
            EXPECT_EQ(colours.foreground, 7);
            EXPECT_EQ(colours.border, 0);
        }
        // Neither answer saves the picture.
        EXPECT_FALSE(file_exists("pic.8d"));
    }
}

TEST_F(ExitTest, QuestionIsShownWithTheReminder)
{
    set_scene(scene);
    type_extended(scan_x);
    // No answer is typed, so the keys run out while the question is shown.
    EXPECT_EQ(press_alt_x(), keys_ran_out);
    EXPECT_EQ(row_text(2, 2, 25), "Abort to DOS (Y/N) ? ==>");
    EXPECT_EQ(row_text(3, 2, 59), "** Reminder --- Save screen is NOT automatic, use ALT-S **");
    EXPECT_EQ(cell_attr(2, 2), 0x4F);
    EXPECT_EQ(cell_attr(2, 61), 0x4F);
    EXPECT_TRUE(key_source.exit_prompt_saved);
}

TEST_F(ExitTest, RecordedExitIsReplayedAsACancelledOne)
{
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet playback" : "playback");
        fresh_editor();
        // The trailing q is never read: the position stops at 4, the two bytes of Alt-X plus
        // "y\r".
        start_playback(alt_x + "y\rq", quiet);
        set_scene(scene);
        EXPECT_EQ(press_alt_x(), returned);
        EXPECT_TRUE(scene_kept(scene));
        EXPECT_EQ(key_source.journal_position, 4u);
        EXPECT_FALSE(key_source.recording);
        EXPECT_FALSE(key_source.exit_prompt_saved);
        if (quiet) {
            // Quiet playback takes no virtual time and rings no bell.
            EXPECT_EQ(pc.now_us, 0u);
            EXPECT_EQ(pc.speaker.bells, 0);
        }
    }
}

TEST_F(ExitTest, QuietPlaybackAsksAgainSilently)
{
    // "what\r" is refused without a bell and "n\r" cancels: 2 + 5 + 2 = 9 bytes read, the q left.
    start_playback(alt_x + "what\rn\rq", true);
    set_scene(scene);
    EXPECT_EQ(press_alt_x(), returned);
    EXPECT_EQ(pc.speaker.bells, 0);
    EXPECT_EQ(key_source.journal_position, 9u);
    EXPECT_TRUE(scene_kept(scene));
}

// The journal runs out while the question is open: Append hands its last byte (the Enter) to the
// question, which then cancels instead of ending the program.
TEST_F(ExitTest, AppendAtTheEndOfTheJournalCancelsTheExit)
{
    start_playback(alt_x + "y\r");
    set_scene(scene);
    // The a arrives only once playback has run out and the program waits for a key.
    type_when_waiting("a");
    EXPECT_EQ(press_alt_x(), returned);
    EXPECT_TRUE(scene_kept(scene));
    EXPECT_TRUE(key_source.recording);
    EXPECT_FALSE(key_source.append_pending);
    EXPECT_FALSE(key_source.exit_prompt_saved);
    // Recording has resumed, so z is appended after the journal's bytes.
    type_text("z");
    EXPECT_EQ(next_key(), 'z');
    std::fclose(key_source.journal);
    key_source.journal = nullptr;
    EXPECT_EQ(read_file("pic.8j"), alt_x + "y\rz");
}

TEST_F(ExitTest, QuitAtTheEndOfTheJournalDuringTheQuestionEndsTheProgram)
{
    start_playback(alt_x + "y\r");
    set_scene(scene);
    // q at the end of the journal ends the program with code 0, and the question's row is left
    // blank.
    type_when_waiting("q");
    EXPECT_EQ(press_alt_x(), 0);
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

}  // namespace
