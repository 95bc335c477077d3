// Alt-T: the box's characters as a text file, exactly laid out; the name as typed; nothing
// written for an empty answer; the messages; and a failed write that leaves the old file alone.
#include <string>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/command_scenes.h"

namespace {

using namespace std::string_literals;

// The Alt-T key as journal bytes, spliced among typed keys by the journal test at the end.
const std::string alt_t = extended_key(scan_t);

class TextExportTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        select_line_style(1);
        // Foreground 14, background 1 and border 3, which expect_scene_back checks are still in
        // force after each export.
        set_colours(14, 1, 3);
    }

    static void expect_scene_back()
    {
        // Each command must leave the scene as SetUp made it: cursor at row 12, column 40, the
        // same colours, and no Alt command still open.
        EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
        EXPECT_EQ(colours.foreground, 14);
        EXPECT_EQ(colours.background, 1);
        EXPECT_EQ(colours.border, 3);
        EXPECT_EQ(key_source.in_alt_command, 0);
    }
};

TEST_F(TextExportTest, TheWholeScreenIs25LinesOf80Characters)
{
    show_text(1, 1, "Hello");
    show_text(25, 76, "end.!");
    ASSERT_TRUE(press_alt_watched(scan_t, "screen.txt\r"));
    const std::string text = read_file("screen.txt");
    // 2051 bytes: 25 rows of 80 characters plus CR LF (25 x 82 = 2050), then one 0x1a byte.
    ASSERT_EQ(text.size(), 2051u);
    EXPECT_EQ(text.substr(0, 82), "Hello" + std::string(75, ' ') + "\r\n");
    EXPECT_EQ(text.substr(82, 82), std::string(80, ' ') + "\r\n");
    // Row 25 starts at 24 x 82 = 1968, and the 0x1a byte closes the file.
    EXPECT_EQ(text.substr(24 * 82), std::string(75, ' ') + "end.!\r\n\x1a");
    // The prompt echoes the typed name on row 2 in attribute 0x0E, then the confirmation replaces
    // it.
    EXPECT_TRUE(shown_while_waiting(2, "Save text to filename ===> screen.txt", 2, 0x0E));
    EXPECT_TRUE(shown_while_waiting(2, "Screen saved as ASCII text file", 2, 0x0E));
    EXPECT_EQ(row_text(1, 1, 5), "Hello");
    expect_scene_back();
}

TEST_F(TextExportTest, TheBoxOnly)
{
    // The expected text shows this box as rows 3 to 4 and columns 10 to 12: the x on each side of
    // "abc" is outside, and row 4's "de" is padded to three.
    box = BoxRegion{true, 3, 10, 4, 12};
    show_text(3, 9, "xabcx");
    show_text(4, 10, "de");
    ASSERT_TRUE(press_alt_watched(scan_t, "box.txt\r"));
    EXPECT_EQ(read_file("box.txt"), "abc\r\nde \r\n\x1a");
    // A one-cell box in the last column gives a single space and CR LF.
    box = BoxRegion{true, 7, 80, 7, 80};
    ASSERT_TRUE(press_alt_watched(scan_t, "cell.txt\r"));
    EXPECT_EQ(read_file("cell.txt"), " \r\n\x1a");
}

TEST_F(TextExportTest, ControlCharactersAreSpacesAndTheRestIsKept)
{
    box = BoxRegion{true, 1, 1, 1, 8};
    // Bytes below 0x20 (0, tab, 0x0e, 0x1f) become spaces, as 0x20 already is: five spaces in all;
    // 0x7f and above are kept.
    show_text(1, 1, "\0\t\x0e\x1f\x20\x7f\xc9\xff"s);
    ASSERT_TRUE(press_alt_watched(scan_t, "chars.txt\r"));
    EXPECT_EQ(read_file("chars.txt"), "     \x7f\xc9\xff\r\n\x1a"s);
}

TEST_F(TextExportTest, TheNameIsUsedAsTypedAndAnOldFileIsReplaced)
{
    box = BoxRegion{true, 1, 1, 1, 2};
    show_text(1, 1, "ok");
    // The old file is longer than the new one, so the exact comparison shows it was replaced, not
    // overwritten in place.
    write_file("report.txt", std::string(5000, 'x'));
    ASSERT_TRUE(press_alt_watched(scan_t, "report.txt\r"));
    EXPECT_EQ(read_file("report.txt"), "ok\r\n\x1a");
    // A name without an extension is used as typed; .txt is not added.
    ASSERT_TRUE(press_alt_watched(scan_t, "plain\r"));
    EXPECT_EQ(read_file("plain"), "ok\r\n\x1a");
    EXPECT_FALSE(file_exists("plain.txt"));
}

TEST_F(TextExportTest, AnEmptyAnswerOrALeadingSpaceWritesNothing)
{
    fill_display_with_pattern();
    // Both answers cancel: no file, no message starting "Screen", the display restored, no bell.
    for (const char* answer : {"\r", " name.txt\r"}) {
        SCOPED_TRACE(answer);
        watch_waits();
        ASSERT_TRUE(press_alt_watched(scan_t, answer));
        EXPECT_FALSE(file_exists("name.txt"));
        EXPECT_FALSE(shown_while_waiting(2, "Screen"));
        ASSERT_TRUE(display_shows_pattern());
        expect_scene_back();
    }
    EXPECT_EQ(bell_count(), 0);
}

TEST_F(TextExportTest, AFileThatCannotBeWrittenIsReported)
{
    fill_display_with_pattern();
    ASSERT_TRUE(press_alt_watched(scan_t, "no/such/folder.txt\r"));
    EXPECT_TRUE(shown_while_waiting(2, "Screen not saved", 2, 0x0E));
    EXPECT_FALSE(shown_while_waiting(2, "Screen saved"));
    EXPECT_EQ(bell_count(), 1);
    ASSERT_TRUE(display_shows_pattern());
    expect_scene_back();
}

// A write that fails half-way (a full disk) is a failure, and the old file stays whole.
TEST_F(TextExportTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    write_file("old.txt", "the old text");
    {
        // A 1000-byte limit stops the 2051-byte write part way; the limit ends with this scope,
        // before the old file is read back.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(press_alt_watched(scan_t, "old.txt\r"));
    }
    EXPECT_EQ(read_file("old.txt"), "the old text");
    EXPECT_TRUE(shown_while_waiting(2, "Screen not saved"));
    EXPECT_FALSE(shown_while_waiting(2, "Screen saved"));
    EXPECT_EQ(bell_count(), 1);
}

TEST_F(TextExportTest, QuietPlaybackWritesTheFileWithoutAPrompt)
{
    show_text(1, 1, "Hi");
    key_source.quiet_playback = true;
    ASSERT_TRUE(press_alt_watched(scan_t, "quiet.txt\r"));
    // Row 1 starts "Hi" plus spaces, yet no prompt or message appears.
    EXPECT_EQ(read_file("quiet.txt").substr(0, 4), "Hi  ");
    EXPECT_FALSE(shown_while_waiting(2, "Save text"));
    EXPECT_FALSE(shown_while_waiting(2, "Screen saved"));
}

}  // namespace

// Text exports typed in record mode and replayed both ways: the same picture, the same file.
using TextExportJournalTest = EditorTest;

TEST_F(TextExportJournalTest, ExportedAndReplayedTheSameWay)
{
    // The export happens between "world" and "!", in the middle of recording.
    const std::string keys = "Hello\rworld" + alt_t + "out.txt\r" + "!";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(picture_rows(pictures.recorded, 1, 2),
              "Hello" + std::string(75, ' ') + "\nworld!" + std::string(74, ' ') + "\n");
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
    const std::string text = read_file("out.txt");
    ASSERT_EQ(text.size(), 2051u);
    // Row 2 at offset 82 reads "world" without "!", so the file holds the screen as it was when
    // Alt-T was typed.
    EXPECT_EQ(text.substr(82, 7), "world  ");
}
