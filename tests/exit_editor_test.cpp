// Alt-X: the answers that end the program, cancel, or ask again; a recorded exit replayed.
#include <cstdio>
#include <string>
#include <vector>

#include "commands/alt_dispatch.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

constexpr int returned = -2;

class ExitTest : public EditorTest {
protected:
    void SetUp() override { EditorTest::SetUp(); }

    char program[7] = "tessed";
    char name[4] = "pic";
    char* argv[3] = {program, name, nullptr};

    void set_scene()
    {
        fill_display_with_pattern();
        set_cursor(7, 44);
        set_colours(11, 2, 5);
    }

    void expect_scene()
    {
        ASSERT_TRUE(display_shows_pattern());
        EXPECT_EQ(cursor_position(), std::make_pair(7, 44));
        EXPECT_EQ(colours.foreground, 11);
        EXPECT_EQ(colours.background, 2);
        EXPECT_EQ(colours.border, 5);
    }

    void start_playback(const std::string& bytes, bool quiet)
    {
        write_file("pic.8j", bytes);
        std::snprintf(journal_name, sizeof journal_name, "pic.8j");
        journal = std::fopen(journal_name, "rb");
        journal_length = static_cast<uint32_t>(bytes.size());
        recording = false;
        quiet_playback = quiet;
    }

    // Alt-X as the command loop takes it: both key bytes from the key source, then the command.
    // The exit code, returned when the command came back, or -1 when the keys ran out.
    int press_alt_x()
    {
        try {
            const uint8_t first = next_key();
            const uint8_t scan = first == 0 ? next_key() : first;
            alt_command(scan, 2, argv);
            return returned;
        } catch (const KeysExhausted&) {
            return -1;
        } catch (const ProgramEnded& ended) {
            return ended.code;
        }
    }
};

TEST_F(ExitTest, AnswersInRecordMode)
{
    struct Case {
        const char* answer;
        int result;
        int bells;
    };
    const Case cases[] = {
        {"y\r", 0, 0},           {"Y\r", 0, 0},        {"yes\r", 0, 0},       {" y \r", 0, 0},
        {"n\r", returned, 0},    {"\r", returned, 0},  {"No\r", returned, 0}, {"  \r", returned, 0},
        {"x\rn\r", returned, 1}, {"ok\r?\ry\r", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        pc_reset();
        install_test_binding();
        screen_reset();
        key_source_reset();
        std::snprintf(journal_name, sizeof journal_name, "pic.8j");
        journal = std::fopen(journal_name, "wb");
        set_scene();
        type_extended(45);
        type_text(c.answer);
        EXPECT_EQ(press_alt_x(), c.result);
        EXPECT_EQ(pc.speaker.bells, c.bells);
        if (c.result == returned) {
            EXPECT_EQ(in_alt_command, 0);
            EXPECT_FALSE(exit_prompt_saved);
            expect_scene();
            EXPECT_EQ(pc.cursor.start_line, 6);
            EXPECT_EQ(pc.cursor.end_line, 7);
            std::fclose(journal);
            journal = nullptr;
        } else {
            // The journal was closed on the way out: every key of the run is on disk.
            EXPECT_EQ(journal, nullptr);
            EXPECT_EQ(read_file("pic.8j"), std::string("\0\x2d", 2) + c.answer);
            EXPECT_EQ(row_text(1), std::string(80, ' '));
            EXPECT_EQ(cell_attr(1, 1), 7);
            EXPECT_EQ(colours.foreground, 7);
            EXPECT_EQ(colours.border, 0);
        }
        EXPECT_FALSE(file_exists("pic.8d"));
    }
}

TEST_F(ExitTest, QuestionIsShownWithTheReminder)
{
    set_scene();
    type_extended(45);
    EXPECT_EQ(press_alt_x(), -1);
    EXPECT_EQ(row_text(2, 2, 25), "Abort to DOS (Y/N) ? ==>");
    EXPECT_EQ(row_text(3, 2, 59), "** Reminder --- Save screen is NOT automatic, use ALT-S **");
    EXPECT_EQ(cell_attr(2, 2), 0x4F);
    EXPECT_EQ(cell_attr(2, 61), 0x4F);
    EXPECT_TRUE(exit_prompt_saved);
}

TEST_F(ExitTest, RecordedExitIsReplayedAsACancelledOne)
{
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet playback" : "playback");
        pc_reset();
        install_test_binding();
        screen_reset();
        key_source_reset();
        start_playback(std::string("\0\x2dy\rq", 5), quiet);
        set_scene();
        EXPECT_EQ(press_alt_x(), returned);
        expect_scene();
        EXPECT_EQ(journal_position, 4u);
        EXPECT_FALSE(recording);
        EXPECT_FALSE(exit_prompt_saved);
        if (quiet) {
            EXPECT_EQ(pc.now_us, 0u);
            EXPECT_EQ(pc.speaker.bells, 0);
        }
    }
}

TEST_F(ExitTest, QuietPlaybackAsksAgainSilently)
{
    start_playback(std::string("\0\x2dwhat\rn\rq", 10), true);
    set_scene();
    EXPECT_EQ(press_alt_x(), returned);
    EXPECT_EQ(pc.speaker.bells, 0);
    EXPECT_EQ(journal_position, 9u);
    expect_scene();
}

// The journal runs out while the question is open: Append hands its last byte (the Enter) to the
// question, which then cancels instead of ending the program.
TEST_F(ExitTest, AppendAtTheEndOfTheJournalCancelsTheExit)
{
    start_playback(std::string("\0\x2dy\r", 4), false);
    set_scene();
    type_when_waiting("a");
    EXPECT_EQ(press_alt_x(), returned);
    expect_scene();
    EXPECT_TRUE(recording);
    EXPECT_FALSE(append_pending);
    EXPECT_FALSE(exit_prompt_saved);
    type_text("z");
    EXPECT_EQ(next_key(), 'z');
    std::fclose(journal);
    journal = nullptr;
    EXPECT_EQ(read_file("pic.8j"), std::string("\0\x2dy\rz", 5));
}

TEST_F(ExitTest, QuitAtTheEndOfTheJournalDuringTheQuestionEndsTheProgram)
{
    start_playback(std::string("\0\x2dy\r", 4), false);
    set_scene();
    type_when_waiting("q");
    EXPECT_EQ(press_alt_x(), 0);
    EXPECT_EQ(row_text(2), std::string(80, ' '));
}

}  // namespace
