// What guards a picture at start-up: one editor per picture (a lock that names its holder, a
// read-only run, a lock left behind taken over), the editor's own files never written through a
// planted link and given the picture's mode, and a journal that cannot be written said so.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/dos_files.h"
#include "pc/scan_codes.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"
#include "tests/file_faults.h"

namespace {

class GuardTest : public EditorTest {};

std::string shown_warning;

bool keep_warning(const char* text)
{
    shown_warning = text;
    return true;
}

// Another editor on pic: a child process that holds pic.8l until the object goes.
class OtherEditor {
public:
    OtherEditor()
    {
        int ready[2] = {-1, -1};
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        child = fork();
        if (child == 0) {
            close(ready[0]);
            close(release[1]);
            long holder = 0;
            const char taken = dos_lock_file("pic.8l", mode_of_umask, holder) == lock_taken ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = write(ready[1], &taken, 1);
            char byte = 0;
            [[maybe_unused]] const ssize_t ended = read(release[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char taken = 'n';
        holding = read(ready[0], &taken, 1) == 1 && taken == 'y';
        close(ready[0]);
    }
    ~OtherEditor()
    {
        close(release[1]);
        if (child > 0) waitpid(child, nullptr, 0);
    }
    OtherEditor(const OtherEditor&) = delete;
    OtherEditor& operator=(const OtherEditor&) = delete;

    pid_t child = -1;
    bool holding = false;

private:
    int release[2] = {-1, -1};
};

struct SecondEditorCase {
    const char* name;
    const char* answer;
    int want_code;
};

const SecondEditorCase second_editor_cases[] = {
    {"R looks read-only", "xr", -1},
    {"Q quits", "q", 1},
};

class SecondEditorTest : public GuardTest, public ::testing::WithParamInterface<SecondEditorCase> {};

// The second editor is told who holds the picture; read-only it journals nothing and saves
// nothing, and quitting leaves every file as it was.
TEST_P(SecondEditorTest, IsToldWhoHoldsThePicture)
{
    const SecondEditorCase& c = GetParam();
    const std::string picture = picture_bytes('p', 0x1E, 14, 1, 0);
    write_file("pic.8d", picture);
    write_file("pic.8j", "first editor's keys");
    write_file("pic.8db", picture_bytes('s', 7, 7, 0, 0));
    const OtherEditor other;
    ASSERT_TRUE(other.holding);
    pc_binding.show_warning = keep_warning;
    type_when_waiting(c.answer);
    type_when_waiting("k");
    type_keys_when_waiting({{0, scan_s}, {13, 0}});
    EXPECT_EQ(run_editor({"pic"}), c.want_code) << c.name;
    const std::string question = "pic.8d is being edited by process " + std::to_string(other.child) +
                                 " -- (R)ead-only or (Q)uit? ==> ";
    EXPECT_NE(console_text().find(question), std::string::npos) << c.name << ": " << console_text();
    EXPECT_EQ(read_file("pic.8d"), picture) << c.name;
    EXPECT_EQ(read_file("pic.8j"), "first editor's keys") << c.name;
    EXPECT_EQ(read_file("pic.8db"), picture_bytes('s', 7, 7, 0, 0)) << c.name;
    if (c.want_code == 1) return;
    EXPECT_EQ(cell_char(1, 1), 'k');
    EXPECT_TRUE(pc.status.read_only);
    EXPECT_EQ(shown_warning.rfind("Read-only: pic.8d is being edited", 0), 0u) << shown_warning;
}

INSTANTIATE_TEST_SUITE_P(Answers, SecondEditorTest, ::testing::ValuesIn(second_editor_cases));

// Without a terminal nobody can answer: the second editor ends, touching nothing.
TEST_F(GuardTest, ASecondEditorWithoutATerminalEnds)
{
    write_file("pic.8d", picture_bytes('p', 7, 7, 0, 0));
    write_file("pic.8db", picture_bytes('p', 7, 7, 0, 0));
    write_file("pic.8j", "ab");
    const OtherEditor other;
    ASSERT_TRUE(other.holding);
    pc_binding.interactive = false;
    EXPECT_EQ(run_editor({"pic", "/N"}), 1);
    EXPECT_NE(console_text().find("pic.8d is being edited by process " + std::to_string(other.child)),
              std::string::npos);
    EXPECT_EQ(read_file("pic.8j"), "ab");
}

// A lock whose process has ended is taken over, after saying so; the lock file then names
// this process, and is gone when the editor ends.
TEST_F(GuardTest, ALockLeftBehindIsTakenOver)
{
    write_file("pic.8d", picture_bytes('p', 7, 7, 0, 0));
    // Above the largest process number the system gives out, so no such process runs.
    write_file("pic.8l", "2147483647\n");
    type_when_waiting("k", [] { EXPECT_EQ(read_file("pic.8l"), std::to_string(getpid()) + "\n"); });
    type_keys_when_waiting({{0, scan_x}, {'Y', 0}, {13, 0}});
    EXPECT_EQ(run_editor({"pic"}), 0);
    EXPECT_NE(
        console_text().find("pic.8d was left locked by process 2147483647, which has ended: taking it over"),
        std::string::npos);
    EXPECT_EQ(read_file("pic.8j"), std::string("k\0\x2dY\r", 5));
    EXPECT_FALSE(file_exists("pic.8l"));
}

// Every key goes to the journal's end, wherever another handle has left it: a journal cut in
// place by another handle takes the next key at its new end, with no hole of zeros before it.
TEST_F(GuardTest, KeysGoToTheJournalsEnd)
{
    type_text("a");
    type_when_waiting("b", [] { std::filesystem::resize_file("pic.8j", 0); });
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(read_file("pic.8j"), "b");
}

// The picture changed on the disk since it was loaded (another editor, another program): Alt-S
// asks before overwriting it. The answer is not journalled.
TEST_F(GuardTest, SavingOverAPictureChangedOnDiskAsks)
{
    for (const bool overwrite : {false, true}) {
        fresh_editor();
        // The run before left its journal unfinished: no recovery question here.
        std::filesystem::remove("pic.8j");
        write_file("pic.8d", picture_bytes('p', 7, 7, 0, 0));
        const std::string theirs = picture_bytes('t', 0x4F, 15, 4, 0);
        type_when_waiting("k", [&theirs] { write_file("pic.8d", theirs + "changed"); });
        type_keys_when_waiting(
            {{0, scan_s}, {13, 0}, {'x', 0}, {static_cast<uint8_t>(overwrite ? 'Y' : 'n'), 0}});
        EXPECT_EQ(run_editor({"pic"}), -1);
        EXPECT_EQ(read_file("pic.8d").substr(0, 2), overwrite ? "k\x07" : "t\x4F") << overwrite;
        EXPECT_EQ(read_file("pic.8j"), std::string("k\0\x1f\r", 4)) << overwrite;
        if (!overwrite) continue;
        // Saved over: the picture on the disk is this editor's again, and is not asked about.
        type_keys_when_waiting({{'m', 0}, {0, scan_s}, {13, 0}});
        EXPECT_EQ(run_command_loop(), -1);
        EXPECT_EQ(read_file("pic.8d").substr(0, 4), "k\x07m\x07");
    }
}

struct PlantedLinkCase {
    const char* name;
    std::vector<std::string> links;  // of the editor's own files, each to a file of its own
    const char* warning;
};

const PlantedLinkCase planted_link_cases[] = {
    {"journal", {"atk.8j"}, "Keys are not journalled: can't write atk.8j (it is a symbolic link)"},
    {"starting picture", {"atk.8db"}, "Keys are not journalled: can't write atk.8db (it is a symbolic link)"},
    {"both", {"atk.8j", "atk.8db"}, "Keys are not journalled: can't write atk.8j (it is a symbolic link)"},
};

class PlantedLinkTest : public GuardTest, public ::testing::WithParamInterface<PlantedLinkCase> {};

// In a folder others may write, links planted under the names of the journal and its starting
// picture are refused, and the files they point to are left as they were.
TEST_P(PlantedLinkTest, IsRefusedAndItsTargetKept)
{
    const PlantedLinkCase& c = GetParam();
    write_file("atk.8d", picture_bytes('p', 7, 7, 0, 0));
    for (const std::string& link : c.links) {
        write_file(link + ".target", "precious");
        ASSERT_EQ(symlink((link + ".target").c_str(), link.c_str()), 0);
    }
    pc_binding.show_warning = keep_warning;
    type_text("k");
    EXPECT_EQ(run_editor({"atk"}), -1) << c.name;
    for (const std::string& link : c.links) {
        EXPECT_EQ(read_file(link + ".target"), "precious") << c.name << ": " << link;
        EXPECT_TRUE(dos_file_is_link(link.c_str())) << c.name << ": " << link;
    }
    EXPECT_EQ(shown_warning, c.warning) << c.name;
    EXPECT_TRUE(pc.status.not_journalled) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLinkTest, ::testing::ValuesIn(planted_link_cases));

mode_t mode_of(const char* name)
{
    struct stat status {};
    stat(name, &status);
    return status.st_mode & 07777;
}

// The journal (every key) and its starting picture are as private as the picture; a new
// picture's files take the umask's mode.
TEST_F(GuardTest, TheEditorsOwnFilesTakeThePicturesMode)
{
    const mode_t old_umask = umask(022);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0}}) {
        fresh_editor();
        for (const char* name : {"pic.8d", "pic.8j", "pic.8db"}) std::filesystem::remove(name);
        if (mode != 0) {
            write_file("pic.8d", picture_bytes('p', 7, 7, 0, 0));
            chmod("pic.8d", mode);
            // A journal there from before is given the picture's mode too.
            write_file("pic.8j", "");
            chmod("pic.8j", 0666);
        }
        type_when_waiting("k", [mode] { EXPECT_EQ(mode_of("pic.8l"), mode ? mode : 0644); });
        EXPECT_EQ(run_editor({"pic"}), -1) << mode;
        const mode_t want = mode != 0 ? mode : 0644;
        EXPECT_EQ(mode_of("pic.8j"), want) << std::oct << mode;
        EXPECT_EQ(mode_of("pic.8db"), want) << std::oct << mode;
        EXPECT_EQ(mode_of("pic.8d"), want) << std::oct << mode;
    }
    umask(old_umask);
}

// A journal there that cannot be written: the user is told, the status line says the keys are
// not journalled, and the old journal keeps its own starting picture (a new one beside it
// would have a playback replay the old keys over the new picture).
TEST_F(GuardTest, AJournalThatCannotBeWrittenIsSaidSoAndKeepsItsStartingPicture)
{
    write_file("pic.8d", picture_bytes('n', 7, 7, 0, 0));
    write_file("pic.8db", picture_bytes('o', 7, 7, 0, 0));
    // The old run ended through Alt-X: nothing of it to recover.
    const std::string old_keys("ab\0\x2dY\r", 6);
    write_file("pic.8j", old_keys);
    pc_binding.show_warning = keep_warning;
    type_text("k");
    {
        const FileFaults refused(FileFault::create, "pic.8j");
        EXPECT_EQ(run_editor({"pic"}), -1);
    }
    EXPECT_EQ(shown_warning, "Keys are not journalled: can't write pic.8j (Permission denied)");
    EXPECT_TRUE(pc.status.not_journalled);
    EXPECT_EQ(read_file("pic.8j"), old_keys);
    EXPECT_EQ(read_file("pic.8db"), picture_bytes('o', 7, 7, 0, 0));
}

// In a folder that may not be written there is no journal at all, and the warning says so
// rather than calling the journal unreplayable.
TEST_F(GuardTest, AFolderThatMayNotBeWrittenSaysTheKeysAreNotJournalled)
{
    write_file("pic.8d", picture_bytes('n', 7, 7, 0, 0));
    pc_binding.show_warning = keep_warning;
    type_text("k");
    {
        const FileFaults refused(FileFault::create);
        EXPECT_EQ(run_editor({"pic"}), -1);
    }
    EXPECT_EQ(shown_warning, "Keys are not journalled: can't write pic.8j (Permission denied)");
    EXPECT_EQ(directory_files(), std::vector<std::string>{"pic.8d"});
}

}  // namespace
