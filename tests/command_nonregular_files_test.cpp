// The commands that read a file named by the user take only regular files: a FIFO or a
// directory under that name is a file that cannot be opened, never one the editor waits for.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "pc/scan_codes.h"
#include "tests/editor_harness.h"

namespace {

class CommandSpecialFilesTest : public EditorTest {};

TEST_F(CommandSpecialFilesTest, AWindowFileThatIsNoRegularFileIsNotFound)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        fresh_editor();
        // The case before left its journal unfinished: no recovery question here.
        std::filesystem::remove("pic.8j");
        std::filesystem::remove_all("pic.w0");
        if (fifo)
            ASSERT_EQ(mkfifo("pic.w0", 0644), 0);
        else
            ASSERT_TRUE(std::filesystem::create_directory("pic.w0"));
        type_extended(scan_v);
        type_text("0\r");
        EXPECT_EQ(run_editor({"pic"}), -1);
        // The beep and the bell of "Can't find that window".
        EXPECT_EQ(bell_count(), 2);
        EXPECT_EQ(std::filesystem::is_fifo("pic.w0"), fifo);
    }
}

TEST_F(CommandSpecialFilesTest, AnOverlayThatIsNoRegularFileCannotBeOpened)
{
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    type_extended(scan_o);
    type_text("fifo\r");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(bell_count(), 1);
    EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
}

}  // namespace
