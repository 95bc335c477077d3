// Start-up with picture files of every length, the journal it opens, and the journal's starting
// picture it writes beside it.
#include <filesystem>
#include <string>

#include "editor/startup.h"
#include "session/key_source.h"
#include "session/picture_name.h"
#include "tests/editor_harness.h"

namespace {

class StartupTest : public EditorTest {};

std::string blank_picture() { return picture_bytes(32, 7, 7, 0, 0); }

// The display's 4000 bytes.
std::string display_bytes()
{
    return std::string(reinterpret_cast<const char*>(pc_display_memory()), pc_screen_bytes);
}

TEST_F(StartupTest, AMissingPictureIsCreatedBlank)
{
    type_text("ab");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(read_file("pic.8d"), blank_picture());
    EXPECT_EQ(read_file("pic.8j"), "ab");
    EXPECT_EQ(read_file("pic.8db"), blank_picture());
    EXPECT_EQ(row_text(1, 1, 3), "ab ");
    EXPECT_EQ(cell_attr(1, 1), 7);
    EXPECT_EQ(cell_attr(25, 80), 7);
    EXPECT_TRUE(recording);
    EXPECT_STREQ(picture_name, "pic");
    EXPECT_NE(console_text().find("\nNew File"), std::string::npos);
    EXPECT_EQ(video_segment, colour_segment);
}

struct LengthCase {
    const char* name;
    int length;           // bytes of a picture whose cell i holds (i % 200, i % 128)
    bool colours_loaded;  // the three bytes after the cells are 12, 1, 5
};

constexpr LengthCase length_cases[] = {
    {"empty", 0, false},         {"1000 bytes", 1000, false}, {"3999 bytes", 3999, false},
    {"4000 bytes", 4000, false}, {"4001 bytes", 4001, false}, {"4002 bytes", 4002, false},
    {"4003 bytes", 4003, true},  {"4010 bytes", 4010, true},
};

class PictureLengthTest : public StartupTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PictureLengthTest, LoadsTheCellsAndTheColoursThereAre)
{
    const LengthCase& c = GetParam();
    std::string bytes;
    for (int i = 0; i < c.length; i++) {
        if (i < 4000)
            bytes += static_cast<char>(i % 2 ? (i / 2) % 128 : (i / 2) % 200);
        else
            bytes += static_cast<char>(std::string("\x0c\x01\x05\x09\x09\x09\x09\x09\x09\x09")[i - 4000]);
    }
    write_file("pic.8d", bytes);
    EXPECT_EQ(run_editor({"pic"}), -1) << c.name;
    std::string want = bytes.substr(0, 4000);
    want.resize(4000, '\xff');
    EXPECT_EQ(display_bytes(), want) << c.name;
    EXPECT_EQ(colours.foreground, c.colours_loaded ? 12 : 7) << c.name;
    EXPECT_EQ(colours.background, c.colours_loaded ? 1 : 0) << c.name;
    EXPECT_EQ(colours.border, c.colours_loaded ? 5 : 0) << c.name;
    EXPECT_EQ(pc.adapter.border, c.colours_loaded ? 5 : 0) << c.name;
    EXPECT_EQ(read_file("pic.8d"), bytes) << c.name;
    EXPECT_EQ(read_file("pic.8j"), "") << c.name;
    EXPECT_EQ(read_file("pic.8db"), want + (c.colours_loaded ? "\x0c\x01\x05" : std::string("\x07\0\0", 3)))
        << c.name;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PictureLengthTest, ::testing::ValuesIn(length_cases));

TEST_F(StartupTest, AnExistingPictureReplacesItsJournal)
{
    write_file("pic.8d", picture_bytes('q', 0x1E, 14, 1, 0));
    write_file("pic.8j", "old keys");
    type_text("k");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(read_file("pic.8j"), "k");
    EXPECT_EQ(cell_char(1, 1), 'k');
    EXPECT_EQ(cell_attr(1, 1), 0x1E);
}

TEST_F(StartupTest, AJournalThatCannotBeCreatedRecordsNowhere)
{
    write_file("pic.8d", blank_picture());
    std::filesystem::create_directory("pic.8j");
    type_text("k");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(cell_char(1, 1), 'k');
    EXPECT_NE(journal, nullptr);
}

TEST_F(StartupTest, ANameWithADirectoryPart)
{
    std::filesystem::create_directory("work");
    EXPECT_EQ(run_editor({"work/pic"}), -1);
    EXPECT_EQ(read_file("work/pic.8d"), blank_picture());
    EXPECT_TRUE(file_exists("work/pic.8j"));
}

TEST_F(StartupTest, SeventySixCharactersAreAllowed)
{
    const std::string name(76, 'n');
    EXPECT_EQ(run_editor({name}), -1);
    EXPECT_TRUE(file_exists(name + ".8j"));
    EXPECT_TRUE(file_exists(name + ".8db"));
    EXPECT_EQ(std::string(journal_name), name + ".8j");
}

struct DisplayCase {
    const char* name;
    uint8_t mode;
    bool mode_command_works;
    int want_code;  // -1: the editor runs
    uint16_t want_segment;
};

constexpr DisplayCase display_cases[] = {
    {"mode 7 is the monochrome display", 7, false, -1, mono_segment},
    {"mode 3 is the colour display", 3, false, -1, colour_segment},
    {"mode 2 is the colour display", 2, false, -1, colour_segment},
    {"mode 1 set to text by the mode command", 1, true, -1, colour_segment},
    {"mode 0 and the mode command fails", 0, false, 1, colour_segment},
    {"mode 19 and the mode command fails", 19, false, 1, colour_segment},
};

class DisplayCheckTest : public StartupTest, public ::testing::WithParamInterface<DisplayCase> {};

bool mode_command_works = false;

TEST_P(DisplayCheckTest, ChoosesTheSegmentOrRefuses)
{
    const DisplayCase& c = GetParam();
    if (c.mode == 7) pc_select_adapter(false);
    pc.adapter.video_mode = c.mode;
    mode_command_works = c.mode_command_works;
    pc_binding.set_text_mode = [] { return mode_command_works; };
    EXPECT_EQ(run_editor({"pic"}), c.want_code) << c.name;
    if (c.want_code == 1) {
        EXPECT_EQ(console_text(),
                  "\n\nColor Graphics card is not set to 80x25 alpha mode!\n"
                  "Run the DOS MODE program as follows:\n\n  MODE  CO80\n\n"
                  "Then restart this program!\n\n")
            << c.name;
        EXPECT_FALSE(file_exists("pic.8d")) << c.name;
    } else {
        EXPECT_EQ(video_segment, c.want_segment) << c.name;
        EXPECT_TRUE(file_exists("pic.8d")) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayCheckTest, ::testing::ValuesIn(display_cases));

TEST_F(StartupTest, TheMonochromeDisplayShowsThePicture)
{
    pc_select_adapter(false);
    write_file("pic.8d", picture_bytes('m', 0x70));
    type_text("k");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(cell_char(1, 1), 'k');
    EXPECT_EQ(cell_char(1, 2), 'm');
    EXPECT_EQ(cell_attr(25, 80), 0x70);
    EXPECT_EQ(pc.cursor.start_line, 12);
}

}  // namespace
