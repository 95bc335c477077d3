// The demo picture is made with the editor: its journal (pictures/demo.8j, written by
// pictures/make_demo_journal.py) typed into a new picture draws the design, saves it with Alt-S
// and leaves with Alt-X. The shipped pictures/demo.8d must be exactly what that run saves, and
// pictures/demo.8db the picture it started from, so that "tessed demo /P" replays the run.
// TESSED_REBUILD_DEMO=1 writes the results over the shipped pictures.
#include <cstdlib>
#include <string>

#include "editor/startup.h"
#include "tests/editor_harness.h"

namespace {

const std::string pictures_dir = std::string(SOURCE_DIR) + "/pictures/";

using DemoPictureTest = EditorTest;

TEST_F(DemoPictureTest, TheShippedPictureIsWhatItsJournalDraws)
{
    const std::string keys = read_file(pictures_dir + "demo.8j");
    ASSERT_GT(keys.size(), 2000u);
    type_journal(keys);
    EXPECT_EQ(run_editor({"demo"}), 0);
    EXPECT_EQ(read_file("demo.8j"), keys);
    const std::string made = read_file("demo.8d");
    ASSERT_EQ(made.size(), 4003u);
    const std::string start = read_file("demo.8db");
    ASSERT_EQ(start.size(), 4003u);
    if (std::getenv("TESSED_REBUILD_DEMO")) {
        write_file(pictures_dir + "demo.8d", made);
        write_file(pictures_dir + "demo.8db", start);
    }
    EXPECT_EQ(made, read_file(pictures_dir + "demo.8d"));
    EXPECT_EQ(start, read_file(pictures_dir + "demo.8db"));
}

}  // namespace
