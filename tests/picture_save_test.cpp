// Alt-S: the name asked for, the picture written as it was before the prompt, and the messages
// for a refused extension and a file that cannot be written.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

// Rows 2 and 3 of the display, and the attribute at row 2 column 2, each time the program waited
// (a throttled showing is a playback's keyboard check, not a wait).
struct Shown {
    std::string row2;
    std::string row3;
    uint8_t attribute;
};
std::vector<Shown> shown;

void capture_present(bool throttled)
{
    if (!throttled) shown.push_back(Shown{row_text(2), row_text(3), cell_attr(2, 2)});
}

bool was_shown(const std::string& text, uint8_t attribute)
{
    for (const Shown& s : shown)
        if (s.row2.compare(1, text.size(), text) == 0 && s.attribute == attribute) return true;
    return false;
}

const TestScene scene{10, 20, colour_yellow, colour_blue, colour_cyan};

class SaveTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        select_line_style(1);
        shown.clear();
        pc_binding.present = capture_present;
        set_scene(scene);
    }

    // Runs Alt-S for the picture menu; false when the keys ran out before it was done.
    bool press_alt_s() { return run_alt_command(scan_s, "menu") == code_returned; }

    std::string expected_picture()
    {
        std::string bytes;
        for (int row = 1; row <= pc_rows; row++)
            for (int column = 1; column <= pc_columns; column++) {
                bytes += static_cast<char>(pattern_char(row, column));
                bytes += static_cast<char>(pattern_attr(row, column));
            }
        return bytes + "\x0e\x01\x03";
    }

    void expect_scene()
    {
        EXPECT_TRUE(scene_kept(scene));
        EXPECT_EQ(key_source.in_alt_command, 0);
    }

    int files_in_directory()
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) count++;
        return count;
    }
};

TEST_F(SaveTest, AnswerChoosesTheFileName)
{
    struct Case {
        const char* answer;
        const char* file;
    };
    const Case cases[] = {
        {"\r", "menu.8d"},           {"new\r", "new.8d"},          {" other\r", "menu.8d"},
        {"sub/pic\r", "sub/pic.8d"}, {"\x08\x08x\x08y\r", "y.8d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::filesystem::remove_all("sub");
        std::filesystem::create_directory("sub");
        std::filesystem::remove("menu.8d");
        type_text(c.answer);
        ASSERT_TRUE(press_alt_s());
        EXPECT_EQ(read_file(c.file), expected_picture());
        expect_scene();
        EXPECT_EQ(files_in_directory(), std::string(c.file).find('/') == std::string::npos ? 2 : 1);
        std::filesystem::remove(c.file);
    }
}

TEST_F(SaveTest, QuestionOffersThePictureNameEvenAfterSavingUnderAnother)
{
    type_text("new\r");
    ASSERT_TRUE(press_alt_s());
    EXPECT_FALSE(press_alt_s());
    EXPECT_EQ(row_text(2, 2, 22), "Save to Filename ===>");
    EXPECT_EQ(row_text(3, 2, 16), " (default=menu)");
    EXPECT_EQ(cell_attr(2, 2), 0x1F);
    EXPECT_EQ(cell_attr(3, 59), 0x11);
    EXPECT_EQ(cell_attr(4, 30), 0x0A);
}

TEST_F(SaveTest, ExtensionIsRefusedAndTheQuestionAskedAgain)
{
    type_text("new.txt\r");
    EXPECT_FALSE(press_alt_s());
    EXPECT_TRUE(was_shown("Filename extension not allowed!", 0x4F));
    EXPECT_GE(pc.now_us, 1000000u);
    EXPECT_EQ(row_text(2, 2, 22), "Save to Filename ===>");
    EXPECT_EQ(row_text(3, 2, 16), " (default=menu)");
    EXPECT_EQ(cell_attr(2, 2), 0x1F);
    EXPECT_FALSE(file_exists("new.txt.8d"));
    EXPECT_FALSE(file_exists("new.8d"));
}

// A directory part with a dot counts as an extension too.
TEST_F(SaveTest, RefusedExtensionsThenAName)
{
    type_text("a.b\r./c\rnew\r");
    ASSERT_TRUE(press_alt_s());
    EXPECT_EQ(read_file("new.8d"), expected_picture());
    EXPECT_EQ(files_in_directory(), 1);
    expect_scene();
}

TEST_F(SaveTest, FileThatCannotBeCreatedShowsCantOpen)
{
    type_text("nodir/pic\r");
    ASSERT_TRUE(press_alt_s());
    EXPECT_TRUE(was_shown("Can't open nodir/pic.8d", 0x1E));
    EXPECT_EQ(pc.speaker.bells, 1);
    EXPECT_GE(pc.now_us, 2000000u);
    EXPECT_EQ(files_in_directory(), 0);
    expect_scene();
}

// The write fails part-way (the file size limit stands in for a full disk): the picture saved
// before stays whole and the user is told.
TEST_F(SaveTest, FailedWriteKeepsTheOldPictureAndSaysSo)
{
    const std::string old_picture = picture_bytes('o', 0x17, 7, 0, 0);
    write_file("menu.8d", old_picture);
    type_text("\r");
    bool done = {};
    {
        const FileSizeLimit limit(100);
        done = press_alt_s();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(read_file("menu.8d"), old_picture);
    EXPECT_TRUE(was_shown("Can't write menu.8d, nothing saved", 0x1E));
    EXPECT_EQ(pc.speaker.bells, 1);
    EXPECT_EQ(files_in_directory(), 1);
    expect_scene();
}

TEST_F(SaveTest, WriteProtectedPictureIsNotReplaced)
{
    if (geteuid() == 0) GTEST_SKIP() << "root may write a write-protected file";
    const std::string old_picture = picture_bytes('o', 0x17, 7, 0, 0);
    write_file("menu.8d", old_picture);
    std::filesystem::permissions("menu.8d", std::filesystem::perms::owner_read);
    type_text("\r");
    ASSERT_TRUE(press_alt_s());
    EXPECT_EQ(read_file("menu.8d"), old_picture);
    EXPECT_TRUE(was_shown("Can't open menu.8d", 0x1E));
}

TEST_F(SaveTest, QuietPlaybackDrawsNothingWaitsForNothingAndSaves)
{
    start_playback("a.b\rnew\rX", true);
    ASSERT_TRUE(press_alt_s());
    EXPECT_EQ(read_file("new.8d"), expected_picture());
    EXPECT_EQ(pc.now_us, 0u);
    EXPECT_EQ(pc.speaker.bells, 0);
    EXPECT_TRUE(shown.empty());
    expect_scene();
}

}  // namespace
