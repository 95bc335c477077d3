// Start-up's refusals, the journal question, the playback start and the runs without a
// terminal.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

// Every start-up suite in this file derives from this fixture, so each one runs on EditorTest's
// own setup.
class StartupRefusalTest : public EditorTest {};

// One refused command line. The args are passed to the editor as they stand, and console is the
// whole console text expected, from the leading newline and bell to the message.
struct RefusalCase {
    const char* name;
    std::vector<std::string> args;
    const char* console;
};

// 77 characters is one over the 76 the message allows, and 5000 shows a far longer name gets the
// same answer. A dot counts as an extension even inside a directory part, and a switch after the
// name does not stop the refusal.
const RefusalCase refusal_cases[] = {
    {"no picture name", {}, "\n\aFilename required"},
    {"an empty picture name", {""}, "\n\aFilename required"},
    {"an extension", {"pic.8d"}, "\n\aFilename extension not allowed"},
    {"a dot in a directory part", {"my.dir/pic"}, "\n\aFilename extension not allowed"},
    {"an extension with a switch", {"pic.x", "/P"}, "\n\aFilename extension not allowed"},
    {"77 characters", {std::string(77, 'n')}, "\n\aFilename too long (at most 76 characters)"},
    {"a very long name", {std::string(5000, 'n')}, "\n\aFilename too long (at most 76 characters)"},
};

class ArgumentRefusalTest : public StartupRefusalTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArgumentRefusalTest, EndsWithCodeOneAndNoFiles)
{
    const RefusalCase& c = GetParam();
    EXPECT_EQ(run_editor(c.args), 1) << c.name;
    EXPECT_EQ(console_text(), c.console) << c.name;
    // The working directory must still be empty: a refused start creates no picture, journal,
    // starting picture or lock file.
    EXPECT_TRUE(std::filesystem::is_empty(".")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Arguments, ArgumentRefusalTest, ::testing::ValuesIn(refusal_cases));

std::string title_row;
std::string title_colour;

// Keeps the two title rows as they are when the journal question waits for its answer.
void keep_title() { title_row = row_text(2) + row_text(3) + row_text(4); }

// want_code -1 means the run was still waiting for a key when the typed keys ran out. echo is the
// console text after the question, with bells removed. bells counts the bells rung.
struct QuestionCase {
    const char* name;
    const char* ahead;    // typed before the question: drained
    const char* answers;  // typed while it waits
    int want_code;
    const char* echo;
    int bells;
};

// In "abY" the a and the b each ring a bell and the Y answers, giving 2 bells. In the last case
// the 'n' typed before the question is drained, so the 'y' typed while it waits is the answer.
const QuestionCase question_cases[] = {
    {"y continues", "", "y", -1, "Y\n", 0},
    {"Y continues", "", "Y", -1, "Y\n", 0},
    {"n ends", "", "n", 1, "N\n", 0},
    {"N ends", "", "N", 1, "N\n", 0},
    {"other letters beep", "", "abY", -1, "Y\n", 2},
    {"keys typed ahead do not answer", "n", "y", -1, "Y\n", 0},
};

class JournalQuestionTest : public StartupRefusalTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(JournalQuestionTest, AnswersYesOrNo)
{
    const QuestionCase& c = GetParam();
    write_file("pic.8j", "old");
    type_text(c.ahead);
    type_extended_when_waiting(scan_up);  // an arrow key answers nothing, silently
    type_when_waiting(c.answers);
    EXPECT_EQ(run_editor({"pic"}), c.want_code) << c.name;
    const std::string question = "\n\nJournal file for \"pic\" already exists -- Overwrite? (Y/N) ==> ";
    const std::string console = console_text();
    const size_t at = console.find(question);
    ASSERT_NE(at, std::string::npos) << c.name;
    std::string echo = console.substr(at + question.size());
    // Bells are interleaved with the echoed answer, so they are stripped here and counted
    // separately through bell_count.
    std::erase(echo, '\a');
    EXPECT_EQ(echo, c.echo) << c.name;
    EXPECT_EQ(bell_count(), c.bells) << c.name;
    // Answering N leaves the old journal as it was. Answering Y empties it, and no key follows the
    // answer to refill it.
    EXPECT_EQ(read_file("pic.8j"), c.want_code == 1 ? "old" : "") << c.name;
    // Whichever answer is given, pic.8d afterwards holds the new picture that these picture_bytes
    // arguments build.
    EXPECT_EQ(read_file("pic.8d"), picture_bytes(32, 7, 7, 0, 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Answers, JournalQuestionTest, ::testing::ValuesIn(question_cases));

struct TitleCase {
    std::vector<std::string> args;
    const char* title;
};

const TitleCase title_cases[] = {
    {{"pic"}, "Use F1 for help"},
    {{"pic", "/P"}, "Playback Mode"},
};

class TitleTest : public StartupRefusalTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, ShowsInRedUntilTheScreenIsSetUp)
{
    const TitleCase& c = GetParam();
    write_file("pic.8j", "old");
    title_row.clear();
    // keep_title runs when the journal question waits, so the title is read before the answer 'y'
    // is taken.
    type_when_waiting("y", keep_title);
    EXPECT_EQ(run_editor(c.args), -1);
    EXPECT_NE(title_row.find(c.title), std::string::npos) << c.title;
    // A second argument for a new picture is ignored: it records.
    EXPECT_TRUE(key_source.recording);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleTest, ::testing::ValuesIn(title_cases));

// The picture and its starting picture differ in character and colours, so each check can tell
// which file a cell came from.
class PlaybackStartTest : public StartupRefusalTest {
protected:
    void SetUp() override
    {
        StartupRefusalTest::SetUp();
        write_file("pic.8d", picture_bytes('d', 0x07));
        write_file("pic.8db", picture_bytes('s', 0x1E, 14, 1, 2));
    }
};

TEST_F(PlaybackStartTest, PlaysTheJournalOverItsStartingPicture)
{
    write_file("pic.8j", "abc");
    EXPECT_EQ(run_editor({"pic", "/P"}), -1);  // the end prompt waits
    EXPECT_FALSE(key_source.recording);
    EXPECT_FALSE(key_source.quiet_playback);
    // Byte 0 holds the first journal key 'a', and byte 1 holds 0x1E, the starting picture's
    // attribute rather than pic.8d's 0x07.
    EXPECT_EQ(key_source.saved_screen.bytes[0], 'a');
    EXPECT_EQ(key_source.saved_screen.bytes[1], 0x1E);
    // Byte 4, the third cell's character, still holds the starting picture's 's'.
    EXPECT_EQ(key_source.saved_screen.bytes[4], 's');
    // Playback rewrites neither the journal nor its starting picture.
    EXPECT_EQ(read_file("pic.8j"), "abc");
    EXPECT_EQ(read_file("pic.8db"), picture_bytes('s', 0x1E, 14, 1, 2));
}

TEST_F(PlaybackStartTest, QuietPlaybackRunsToTheEndOfTheJournal)
{
    write_file("pic.8j", "abc");
    // With /N inside the longer second argument "x/Ny", quiet playback starts and ends on its own
    // with code 0.
    EXPECT_EQ(run_editor({"pic", "x/Ny"}), 0);
    EXPECT_TRUE(key_source.quiet_playback);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    EXPECT_EQ(cell_attr(1, 1), 7);
}

struct EmptyCase {
    const char* second;
};

class EmptyJournalTest : public PlaybackStartTest, public ::testing::WithParamInterface<EmptyCase> {};

// An empty journal ends the run with code 1 whether /N or /P is given, and the journal file is not
// removed.
TEST_P(EmptyJournalTest, EndsWithCodeOne)
{
    write_file("pic.8j", "");
    EXPECT_EQ(run_editor({"pic", GetParam().second}), 1);
    EXPECT_NE(console_text().find("\aEmpty Journal"), std::string::npos);
    EXPECT_TRUE(file_exists("pic.8j"));
}

INSTANTIATE_TEST_SUITE_P(Switches, EmptyJournalTest, ::testing::Values(EmptyCase{"/N"}, EmptyCase{"/P"}));

// Without a journal, /P falls back to recording. The typed 'k' lands at cell 1 of a screen loaded
// from pic.8db, whose 's' shows at cell 2, and pic.8db is not rewritten.
TEST_F(PlaybackStartTest, AMissingJournalRecordsOverTheStartingPicture)
{
    type_text("k");
    EXPECT_EQ(run_editor({"pic", "/P"}), -1);
    EXPECT_NE(console_text().find("\aCan't open journal file pic.8j"), std::string::npos);
    EXPECT_TRUE(key_source.recording);
    EXPECT_EQ(read_file("pic.8j"), "k");
    EXPECT_EQ(cell_char(1, 1), 'k');
    EXPECT_EQ(cell_char(1, 2), 's');
    EXPECT_EQ(read_file("pic.8db"), picture_bytes('s', 0x1E, 14, 1, 2));
}

// The run ends with code 1, keeps the journal, and creates no pic.8db in place of the missing one.
// The message spells the extension in capitals.
TEST_F(PlaybackStartTest, AMissingStartingPictureTouchesNoFile)
{
    std::filesystem::remove("pic.8db");
    write_file("pic.8j", "abc");
    EXPECT_EQ(run_editor({"pic", "/P"}), 1);
    EXPECT_NE(console_text().find("\aCan't open file pic.8DB"), std::string::npos);
    EXPECT_EQ(read_file("pic.8j"), "abc");
    EXPECT_FALSE(file_exists("pic.8db"));
}

TEST_F(PlaybackStartTest, AShortStartingPictureKeepsThePicturesColours)
{
    // Picture colours of foreground 3 and background 4 give attribute 4*16+3 = 0x43.
    write_file("pic.8d", picture_bytes('d', 0x07, 3, 4, 5));
    write_file("pic.8db", std::string(10, 'z'));
    write_file("pic.8j", "abc");
    EXPECT_EQ(run_editor({"pic", "/P"}), -1);
    EXPECT_EQ(key_source.saved_screen.bytes[1], 0x43);  // 'a' typed in the picture's colours
    EXPECT_EQ(key_source.saved_screen.bytes[4], 'z');
    // Past the ten bytes read from pic.8db, cell 6's character byte is 0xFF rather than the
    // picture's 'd'.
    EXPECT_EQ(key_source.saved_screen.bytes[10], 0xFF);
}

struct HeadlessCase {
    const char* name;
    bool picture;
    bool journal;
    std::vector<std::string> args;
    int want_code;
};

// Without a terminal only quiet playback with a journal present runs, ending with code 0. Every
// other mode ends with code 1.
const HeadlessCase headless_cases[] = {
    {"record mode", true, true, {"pic"}, 1},
    {"a new picture", false, false, {"pic"}, 1},
    {"a new picture with /N", false, false, {"pic", "/N"}, 1},
    {"playback with prompts", true, true, {"pic", "/P"}, 1},
    {"quiet playback without a journal", true, false, {"pic", "/N"}, 1},
    {"quiet playback", true, true, {"pic", "/N"}, 0},
};

class HeadlessStartTest : public StartupRefusalTest, public ::testing::WithParamInterface<HeadlessCase> {};

TEST_P(HeadlessStartTest, OnlyQuietPlaybackRuns)
{
    const HeadlessCase& c = GetParam();
    pc_binding.interactive = false;
    if (c.picture) write_file("pic.8d", picture_bytes('d', 0x07));
    if (c.picture) write_file("pic.8db", picture_bytes('s', 0x07));
    if (c.journal) write_file("pic.8j", "abc");
    // The file count taken before the run is compared afterwards, so a refused run adds and
    // removes no file.
    const auto files_before =
        std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
    EXPECT_EQ(run_editor(c.args), c.want_code) << c.name;
    if (c.want_code == 1) {
        EXPECT_NE(console_text().find("No terminal to read keys from"), std::string::npos) << c.name;
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
            files_before)
            << c.name;
        // Where a journal existed, a refused run leaves its keys untouched.
        if (c.journal) {
            EXPECT_EQ(read_file("pic.8j"), "abc") << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HeadlessStartTest, ::testing::ValuesIn(headless_cases));

}  // namespace
