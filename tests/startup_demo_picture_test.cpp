// The demo picture is made with the editor's own commands: its journal (pictures/demo.8j, written
// by pictures/make_demo_journal.py) typed into a new picture builds the design, saves it with
// Alt-S and leaves with Alt-X. The shipped pictures/demo.8d must be exactly what that run saves,
// and pictures/demo.8db the picture it started from, so that "tessed demo /P" over copies of the
// three files replays the making of the picture. TESSED_REBUILD_DEMO=1 writes the results over
// the shipped pictures.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pc/pc.h"
#include "screen/screen.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

const std::string pictures_dir = std::string(SOURCE_DIR) + "/pictures/";

// The cells of a picture file, as the display shows them.
ScreenImage picture_cells(const std::string& file)
{
    ScreenImage image;
    for (int i = 0; i < pc_screen_bytes; i++) image.bytes[i] = static_cast<uint8_t>(file[i]);
    return image;
}

using DemoPictureTest = EditorTest;

TEST_F(DemoPictureTest, TheShippedPictureIsWhatItsJournalDraws)
{
    const std::string keys = read_file(pictures_dir + "demo.8j");
    ASSERT_GT(keys.size(), 1500u);
    ASSERT_FALSE(file_exists("demo.w1"));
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

// The journal keeps a button in window file 1 and lays it again. A replay in a folder where
// demo.w1 is left from an earlier run is asked whether to overwrite it; one in a fresh folder
// is not; both must come to the shipped picture, and save it.
TEST_F(DemoPictureTest, ReplaysMakeTheSamePictureWithOrWithoutAWindowFileLeftOver)
{
    const std::string keys = read_file(pictures_dir + "demo.8j");
    const std::string shipped = read_file(pictures_dir + "demo.8d");
    ASSERT_EQ(shipped.size(), 4003u);
    // A window of the button's size holding something else.
    std::string stale_window = {22, 4, 23, 16};
    for (int cell = 0; cell < 2 * 13; cell++) stale_window += "x\x4f";
    const struct {
        const char* how;
        bool window_left_over;
        int exit_code;  // a quiet replay ends at the journal's end; a watched one waits there
    } cases[] = {
        {"/N", false, 0},
        {"/N", true, 0},
        {"/P", false, -1},
        {"/P", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) +
                     (c.window_left_over ? " with demo.w1 left over" : " in a fresh folder"));
        fresh_editor();
        // The picture file only has to exist: the replay starts from demo.8db and must save
        // over it.
        write_file("demo.8d", picture_bytes(' ', 0x07, 7, 0, 0));
        write_file("demo.8db", read_file(pictures_dir + "demo.8db"));
        write_file("demo.8j", keys);
        if (c.window_left_over)
            write_file("demo.w1", stale_window);
        else
            std::filesystem::remove("demo.w1");
        EXPECT_EQ(run_editor({"demo", c.how}), c.exit_code);
        EXPECT_TRUE(same_picture(picture_cells(shipped), key_source.saved_screen));
        EXPECT_EQ(read_file("demo.8d"), shipped);
        EXPECT_EQ(read_file("demo.8j"), keys);
    }
}

}  // namespace
