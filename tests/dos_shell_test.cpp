// Alt-U: the shell run with the cleared screen and its hint, and the picture, the cursor and
// the colours back afterwards; nothing at all in playback.
#include <string>

#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "tests/command_scenes.h"

namespace {

const std::string alt_u = extended_key(scan_u);
const std::string hint = "You are now in the shell - Type 'exit' when finished";

// What the shell found: how often it ran, and the display, cursor and colours at that moment.
struct ShellRun {
    int count = 0;
    bool interactive = false;
    std::string notice;
    ScreenImage display;
    std::pair<int, int> cursor;
    ColourState colours;
    uint8_t border = 0;
};
ShellRun shell;

int run_shell(const char* command, const char* notice)
{
    shell.count++;
    shell.interactive = command == nullptr;
    shell.notice = notice ? notice : "";
    save_screen(shell.display);
    shell.cursor = cursor_position();
    shell.colours = colours;
    shell.border = pc.adapter.border;
    set_colours(4, 2, 6);  // what a shell may leave behind
    set_cursor(3, 3);
    put_string("dir");
    return 0;
}

class DosShellTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        shell = ShellRun{};
        pc_binding.run_command = run_shell;
        fill_display_with_pattern();
        set_colours(30, 1, 3);  // blinking yellow on blue
    }

    static void expect_scene_back(int row, int column)
    {
        ASSERT_TRUE(display_shows_pattern());
        EXPECT_EQ(cursor_position(), std::make_pair(row, column));
        EXPECT_EQ(colours.foreground, 30);
        EXPECT_EQ(colours.background, 1);
        EXPECT_EQ(colours.border, 3);
        EXPECT_EQ(pc.adapter.border, 3);
        EXPECT_EQ(key_source.in_alt_command, 0);
    }
};

TEST_F(DosShellTest, TheShellGetsAClearedScreenWithTheHint)
{
    struct Case {
        int row;
        int column;
        int hint_row;
    };
    // The hint stands on the row below the cursor; on row 25 the cleared screen scrolls.
    for (const Case& c : {Case{12, 40, 13}, Case{1, 1, 2}, Case{25, 80, 25}}) {
        SCOPED_TRACE(c.row);
        shell = ShellRun{};
        fill_display_with_pattern();
        set_colours(30, 1, 3);
        set_cursor(c.row, c.column);
        ASSERT_TRUE(press_alt_watched(scan_u, ""));
        ASSERT_EQ(shell.count, 1);
        EXPECT_TRUE(shell.interactive);
        EXPECT_EQ(shell.notice, hint);
        EXPECT_EQ(picture_rows(shell.display, c.hint_row, c.hint_row),
                  hint + std::string(80 - hint.size(), ' ') + "\n");
        for (int row = 1; row <= 25; row++) {
            if (row != c.hint_row) {
                EXPECT_EQ(picture_rows(shell.display, row, row), std::string(80, ' ') + "\n") << row;
            }
            EXPECT_EQ(shell.display.bytes[attr_offset(row, 80)], 0x07);
        }
        EXPECT_EQ(shell.cursor, std::make_pair(c.hint_row, static_cast<int>(hint.size()) + 1));
        EXPECT_EQ(shell.colours.attribute, 0x07);
        EXPECT_EQ(shell.border, 0);
        expect_scene_back(c.row, c.column);
    }
}

TEST_F(DosShellTest, NothingInPlayback)
{
    set_cursor(12, 40);
    key_source.recording = false;
    for (bool quiet : {false, true}) {
        key_source.quiet_playback = quiet;
        ASSERT_TRUE(press_alt_watched(scan_u, ""));
    }
    EXPECT_EQ(shell.count, 0);
    expect_scene_back(12, 40);
}

}  // namespace

// A journal with Alt-U in it: the replays skip the shell.
using DosShellJournalTest = EditorTest;

TEST_F(DosShellJournalTest, TheShellIsSkippedWhenTheJournalIsReplayed)
{
    const std::string keys = "before" + alt_u + "after";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(picture_rows(pictures.recorded, 1, 1), "beforeafter" + std::string(69, ' ') + "\n");
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
    EXPECT_EQ(read_file("pic.8j"), "before" + alt_u + "after" + extended_key(scan_a));
    // The journal replayed once more, with a shell at hand this time.
    shell = ShellRun{};
    for (const char* mode : {"/N", "/P"}) {
        fresh_editor();
        pc_binding.run_command = run_shell;
        run_editor({"pic", mode});
    }
    EXPECT_EQ(shell.count, 0);
}
