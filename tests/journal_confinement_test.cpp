// A journal in playback names files only in its picture's own folder: the names that Alt-T,
// Alt-S and Alt-O take from it are bare names there, not reached through a symbolic link, and
// anything else is refused the same way every time it is replayed.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/scan_codes.h"
#include "tests/editor_harness.h"

namespace {

class ConfinementTest : public EditorTest {};

std::string test_folder() { return std::filesystem::current_path().string(); }

struct NameCase {
    const char* name;
    uint8_t command;      // scan code of the Alt key
    std::string answer;   // the name in the journal
    std::string written;  // the file it writes, empty when refused
};

std::vector<NameCase> name_cases()
{
    const std::string absolute = test_folder() + "/absolute";
    return {
        {"a bare name for the text", scan_t, "out.txt", "sub/out.txt"},
        {"a hidden name for the text", scan_t, ".profile", ""},
        {"an absolute name for the text", scan_t, absolute, ""},
        {"a name in another folder for the text", scan_t, "other/out.txt", ""},
        {"a name in the parent folder for the text", scan_t, "../out.txt", ""},
        {"a bare name for the picture", scan_s, "saved", "sub/saved.8d"},
        {"a name in another folder for the picture", scan_s, "other/saved", ""},
        {"an absolute name for the picture", scan_s, absolute, ""},
        {"a link to elsewhere for the text", scan_t, "link", ""},
    };
}

// sub/pic with a journal that answers command with answer, then a last byte held back.
void plant_journal(uint8_t command, const std::string& answer)
{
    std::filesystem::create_directories("sub");
    std::filesystem::create_directories("other");
    write_file("sub/pic.8d", picture_bytes('p', 7, 7, 0, 0));
    write_file("sub/pic.8db", picture_bytes('p', 7, 7, 0, 0));
    write_file("sub/pic.8j", extended_key(command) + answer + "\rx");
}

// Every regular file under the test's folder but the picture's own.
std::vector<std::string> written_files()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        const std::string name = entry.path().lexically_relative(".").string();
        if (entry.is_symlink() || !entry.is_regular_file() || name.rfind("sub/pic.8", 0) == 0 ||
            name == "victim")
            continue;
        names.push_back(name);
    }
    return names;
}

TEST_F(ConfinementTest, NamesFromTheJournalStayInThePicturesFolder)
{
    for (const NameCase& c : name_cases()) {
        for (const bool quiet : {true, false}) {
            fresh_editor();
            for (const auto& entry : std::filesystem::directory_iterator("."))
                std::filesystem::remove_all(entry);
            plant_journal(c.command, c.answer);
            write_file("victim", "precious");
            std::filesystem::create_symlink("../victim", "sub/link");
            type_when_waiting("Q");
            EXPECT_EQ(run_editor({"sub/pic", quiet ? "/N" : "/P"}), 0) << c.name;
            const std::vector<std::string> want =
                c.written.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.written};
            EXPECT_EQ(written_files(), want) << c.name << (quiet ? " quiet" : " watched");
            EXPECT_EQ(read_file("victim"), "precious") << c.name;
        }
    }
}

// Row 2 of the display each time the program waited.
std::vector<std::string> rows_shown;

// A refused name fails as the command fails for a file it cannot write or open: "Screen not
// saved" for Alt-T, "Can't open" for Alt-O, in a watched playback.
TEST_F(ConfinementTest, ARefusalIsTheCommandsOwnFailure)
{
    struct Refusal {
        uint8_t command;
        std::string answer;
        std::string message;
    };
    const Refusal refusals[] = {
        {scan_t, ".bashrc", "Screen not saved"},
        {scan_o, "/etc/passwd", "Can't open /etc/passwd"},
        {scan_s, "other/up", "Can't open other/up.8d (not in the picture's folder)"},
    };
    for (const Refusal& r : refusals) {
        fresh_editor();
        plant_journal(r.command, r.answer);
        rows_shown.clear();
        pc_binding.sleep_until_us = [](uint64_t when) {
            rows_shown.push_back(row_text(2));
            pc.now_us = when;
        };
        type_when_waiting("Q");
        EXPECT_EQ(run_editor({"sub/pic", "/P"}), 0) << r.answer;
        bool found = false;
        for (const std::string& row : rows_shown) found = found || row.find(r.message) != std::string::npos;
        EXPECT_TRUE(found) << r.answer;
    }
}

}  // namespace
