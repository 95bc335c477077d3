// Start-up with picture files of every length, the journal it opens, and the journal's starting
// picture it writes beside it.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "session/key_source.h"
#include "session/picture_name.h"
#include "tests/editor_harness.h"
#include "tests/file_faults.h"
#include "tests/unprivileged_user.h"

namespace {

class StartupTest : public EditorTest {};

// Spaces in attribute 7: the bytes a missing picture is created with.
std::string blank_picture() { return picture_bytes(32, 7, 7, 0, 0); }

// The display's 4000 bytes.
std::string display_bytes()
{
    // The raw display memory: character and attribute bytes, interleaved.
    return std::string(reinterpret_cast<const char*>(pc_display_memory()), pc_screen_bytes);
}

// For a missing picture, the picture and its starting picture are both written blank, and the
// journal holds the keys typed. A return of -1 means the editor was still running when the typed
// keys ran out.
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
    EXPECT_TRUE(key_source.recording);
    EXPECT_STREQ(picture_name, "pic");
    EXPECT_NE(console_text().find("\nNew File"), std::string::npos);
    EXPECT_EQ(video_segment, colour_segment);
}

// One length of picture file and whether its colour bytes are expected to load.
struct LengthCase {
    const char* name;
    int length;           // bytes of a picture whose cell i holds (i % 200, i % 128)
    bool colours_loaded;  // the three bytes after the cells are 12, 1, 5
};

// Colours load only when all three bytes after the 4000 cell bytes are present. Bytes past 4003
// are ignored, as the 4010-byte case shows.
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
    // Each cell is a character byte (i/2) % 200 followed by an attribute byte (i/2) % 128. Bytes
    // past 4000 come from the trailer, whose first three are the colours.
    for (int i = 0; i < c.length; i++) {
        if (i < 4000)
            bytes += static_cast<char>(i % 2 ? (i / 2) % 128 : (i / 2) % 200);
        else
            bytes += static_cast<char>(std::string("\x0c\x01\x05\x09\x09\x09\x09\x09\x09\x09")[i - 4000]);
    }
    write_file("pic.8d", bytes);
    EXPECT_EQ(run_editor({"pic"}), -1) << c.name;
    std::string want = bytes.substr(0, 4000);
    // A short file fills the display only as far as it reaches; the remaining bytes show as 0xFF.
    want.resize(4000, '\xff');
    EXPECT_EQ(display_bytes(), want) << c.name;
    EXPECT_EQ(colours.foreground, c.colours_loaded ? 12 : 7) << c.name;
    EXPECT_EQ(colours.background, c.colours_loaded ? 1 : 0) << c.name;
    EXPECT_EQ(colours.border, c.colours_loaded ? 5 : 0) << c.name;
    EXPECT_EQ(pc.adapter.border, c.colours_loaded ? 5 : 0) << c.name;
    // Loading leaves the picture file unchanged and starts an empty journal.
    EXPECT_EQ(read_file("pic.8d"), bytes) << c.name;
    EXPECT_EQ(read_file("pic.8j"), "") << c.name;
    // The starting picture is the cells shown followed by the colours in use: 7, 0, 0 when none
    // were loaded.
    EXPECT_EQ(read_file("pic.8db"), want + (c.colours_loaded ? "\x0c\x01\x05" : std::string("\x07\0\0", 3)))
        << c.name;
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PictureLengthTest, ::testing::ValuesIn(length_cases));

// An existing picture's journal is replaced by this run's keys, and a typed key takes the colours
// loaded from the picture.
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

// When the journal cannot be created, the editor still runs and takes keys, and no journal file
// appears.
TEST_F(StartupTest, AJournalThatCannotBeCreatedRecordsNowhere)
{
    write_file("pic.8d", blank_picture());
    const FileFaults refused(FileFault::create, "pic.8j");
    type_text("k");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(cell_char(1, 1), 'k');
    EXPECT_NE(key_source.journal, nullptr);
    EXPECT_FALSE(file_exists("pic.8j"));
}

// Every file in the directory, name and bytes (a special file as its kind).
std::map<std::string, std::string> directory_contents()
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file())
            contents[name] = read_file(name);
        else
            contents[name] = entry.is_directory() ? "(directory)" : "(special)";
    }
    return contents;
}

struct SpecialFileCase {
    const char* file;
    bool fifo;  // else a directory
    std::vector<std::string> args;
};

// Each of the three files is tried as a FIFO or a directory, under plain, /P and /N arguments.
const SpecialFileCase special_file_cases[] = {
    {"pic.8d", true, {"pic"}},         {"pic.8d", false, {"pic"}},       {"pic.8db", true, {"pic"}},
    {"pic.8db", false, {"pic", "/P"}}, {"pic.8j", false, {"pic", "/N"}}, {"pic.8j", true, {"pic"}},
};

// A FIFO would hold start-up in its open, and a directory read as a journal gives a length
// of four billion: both are refused before anything is read or written.
TEST_F(StartupTest, SpecialFilesAreRefusedTouchingNothing)
{
    for (const SpecialFileCase& c : special_file_cases) {
        SCOPED_TRACE(std::string(c.file) + (c.fifo ? " FIFO" : " directory") + ", arguments " +
                     c.args.back());
        fresh_editor();
        // remove_all is needed because an earlier case may have left a directory under one of
        // these names.
        for (const char* name : {"pic.8d", "pic.8db", "pic.8j"}) std::filesystem::remove_all(name);
        for (const char* name : {"pic.8d", "pic.8db"})
            if (std::string(name) != c.file) write_file(name, picture_bytes('o', 0x1F, 7, 0, 0));
        if (std::string(c.file) != "pic.8j") write_file("pic.8j", "abc");
        if (c.fifo)
            ASSERT_EQ(mkfifo(c.file, 0644), 0);
        else
            ASSERT_TRUE(std::filesystem::create_directory(c.file));
        // Snapshot taken before the run; a refusal (exit code 1 with its message) must leave the
        // directory identical to it.
        const std::map<std::string, std::string> before = directory_contents();
        type_text("k");
        EXPECT_EQ(run_editor(c.args), 1);
        EXPECT_NE(console_text().find(std::string(c.file) + " is not a regular file"), std::string::npos)
            << console_text();
        EXPECT_EQ(directory_contents(), before);
    }
}

// A read failure is reported with the system's error text, and the old journal and every other
// file are left as they were.
TEST_F(StartupTest, APictureThatCannotBeReadIsRefusedTouchingNothing)
{
    write_file("pic.8d", picture_bytes('p', 0x1E, 14, 1, 0));
    write_file("pic.8j", "old keys");
    const std::map<std::string, std::string> before = directory_contents();
    {
        // The fault is in force only for this run.
        const FileFaults refused(FileFault::read, "pic.8d");
        EXPECT_EQ(run_editor({"pic"}), 1);
    }
    EXPECT_NE(console_text().find("Can't read pic.8d: Permission denied"), std::string::npos)
        << console_text();
    EXPECT_EQ(directory_contents(), before);
}

// The reproduction itself: a picture of mode 000 in a directory its user may write.
TEST_F(StartupTest, APictureOfModeZeroIsRefusedForItsUser)
{
    write_file("pic.8d", picture_bytes('p', 0x1E, 14, 1, 0));
    ASSERT_EQ(chmod("pic.8d", 0), 0);
    ASSERT_EQ(chmod(".", 0777), 0);
    give_to_unprivileged_user("pic.8d");
    const int code = as_unprivileged_user([] { return run_editor({"pic"}); });
    if (code == unprivileged_user_missing) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(code, 1);
    // The mode is restored so the test can read the file and compare it.
    ASSERT_EQ(chmod("pic.8d", 0644), 0);
    EXPECT_EQ(read_file("pic.8d"), picture_bytes('p', 0x1E, 14, 1, 0));
    EXPECT_FALSE(file_exists("pic.8j"));
    EXPECT_FALSE(file_exists("pic.8db"));
}

// Holds the last text passed to keep_warning, the show_warning hook.
std::string shown_warning;

bool keep_warning(const char* text)
{
    shown_warning = text;
    return true;
}

// The starting picture that cannot be written: the one of an older journal must not stay
// beside the new journal, and the user is told before the first key.
TEST_F(StartupTest, AStartingPictureThatCannotBeWrittenLeavesNoOlderOne)
{
    write_file("pic.8d", picture_bytes('n', 0x07, 7, 0, 0));
    write_file("pic.8db", picture_bytes('o', 0x07, 7, 0, 0));
    pc_binding.show_warning = keep_warning;
    shown_warning.clear();
    // This check runs when the editor first waits for a key, which proves the warning was shown
    // before that key.
    type_when_waiting("k", [] {
        EXPECT_EQ(shown_warning,
                  "This run's journal can't be replayed: can't write pic.8db (Permission denied)");
    });
    {
        const FileFaults refused(FileFault::create, "pic.8db");
        EXPECT_EQ(run_editor({"pic"}), -1);
    }
    // The older starting picture is removed rather than left beside the new journal.
    EXPECT_FALSE(file_exists("pic.8db"));
    EXPECT_EQ(read_file("pic.8j"), "k");
}

// Without room outside the picture the warning is flashed on its first row, before any key.
TEST_F(StartupTest, TheStartingPictureWarningIsFlashedWithoutRoomOutside)
{
    write_file("pic.8d", picture_bytes('n', 0x07, 7, 0, 0));
    // Without a show_warning hook the warning is flashed on row 1. By the first key, at least 2 s
    // have passed on the virtual clock and row 1 shows the picture again.
    type_when_waiting("k", [] {
        EXPECT_GE(pc.now_us, 2000000u);
        EXPECT_EQ(row_text(1, 1, 3), "nnn");
    });
    {
        const FileFaults refused(FileFault::create, "pic.8db");
        // The first sleep captures row 1 while the warning is on it, then jumps the virtual clock
        // instead of waiting.
        pc_binding.sleep_until_us = [](uint64_t when) {
            if (shown_warning.empty()) shown_warning = row_text(1);
            pc.now_us = when;
        };
        shown_warning.clear();
        EXPECT_EQ(run_editor({"pic"}), -1);
    }
    EXPECT_EQ(shown_warning.substr(0, 36), "This run's journal can't be replayed");
    EXPECT_EQ(read_file("pic.8j"), "k");
}

// When the older starting picture can be neither written nor removed (its directory is not
// writable), the older journal stays with it and this run records nowhere.
TEST_F(StartupTest, AStartingPictureThatCannotBeRemovedKeepsTheOlderJournal)
{
    // The read-only directory and the 0444 pic.8db mean the starting picture can be neither
    // written nor removed. The child reports 3 for a wrong exit and 4 for a wrong warning.
    write_file("pic.8d", picture_bytes('n', 0x07, 7, 0, 0));
    write_file("pic.8db", picture_bytes('o', 0x07, 7, 0, 0));
    write_file("pic.8j", "old keys");
    ASSERT_EQ(chmod("pic.8db", 0444), 0);
    ASSERT_EQ(chmod("pic.8j", 0666), 0);
    ASSERT_EQ(chmod(".", 0555), 0);
    const int code = as_unprivileged_user([] {
        pc_binding.show_warning = keep_warning;
        type_text("k");
        if (run_editor({"pic"}) != -1) return 3;
        return shown_warning.rfind("Keys are not journalled: can't write pic.8db", 0) == 0 ? 0 : 4;
    });
    // The directory is made writable again before any skip or check.
    ASSERT_EQ(chmod(".", 0755), 0);
    if (code == unprivileged_user_missing) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_file("pic.8db"), picture_bytes('o', 0x07, 7, 0, 0));
    EXPECT_EQ(read_file("pic.8j"), "old keys");
}

// A name with a directory part creates its files inside that directory.
TEST_F(StartupTest, ANameWithADirectoryPart)
{
    std::filesystem::create_directory("work");
    EXPECT_EQ(run_editor({"work/pic"}), -1);
    EXPECT_EQ(read_file("work/pic.8d"), blank_picture());
    EXPECT_TRUE(file_exists("work/pic.8j"));
}

// 76 characters plus ".8db" is 80 characters.
TEST_F(StartupTest, SeventySixCharactersAreAllowed)
{
    const std::string name(76, 'n');
    EXPECT_EQ(run_editor({name}), -1);
    EXPECT_TRUE(file_exists(name + ".8j"));
    EXPECT_TRUE(file_exists(name + ".8db"));
    EXPECT_EQ(std::string(key_source.journal_name), name + ".8j");
}

// One video mode, whether the mode command can set text mode, and the expected result.
struct DisplayCase {
    const char* name;
    uint8_t mode;
    bool mode_command_works;
    int want_code;  // -1: the editor runs
    uint16_t want_segment;
};

// Modes 7, 3 and 2 are accepted as they stand. Any other mode runs only when set_text_mode
// succeeds, and otherwise startup ends with exit code 1.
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
    // Mode 7 needs the monochrome adapter selected first.
    if (c.mode == 7) pc_select_adapter(false);
    pc.adapter.video_mode = c.mode;
    mode_command_works = c.mode_command_works;
    // The lambda captures nothing, so it reads the case's value from the global flag.
    pc_binding.set_text_mode = [] { return mode_command_works; };
    EXPECT_EQ(run_editor({"pic"}), c.want_code) << c.name;
    // A refusal prints the MODE instructions and creates no picture.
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

// On the monochrome adapter the picture still shows, and the cursor's start line is 12.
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
