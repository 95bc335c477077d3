// The commands that read a file named by the user take only regular files: a FIFO or a
// directory under that name is a file that cannot be opened, never one the editor waits for.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "pc/dos_files.h"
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

// Some files of the kernel pass for regular ones and never have data (/proc/kmsg, which is not
// read here: that would take the kernel's messages). A file opened for reading is therefore
// left non-blocking, so that Alt-O of one reads it as ended instead of holding the editor
// where no key reaches it; a file on a disk reads as before.
TEST_F(CommandSpecialFilesTest, AFileReadNeverWaitsForData)
{
    write_file("text", "abc\n");
    for (const OpenMode mode : {open_read, open_read_unlinked}) {
        std::FILE* file = dos_open_file("text", mode);
        ASSERT_NE(file, nullptr);
        EXPECT_NE(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
        char line[8] = {};
        EXPECT_STREQ(std::fgets(line, sizeof line, file), "abc\n");
        std::fclose(file);
    }
}

}  // namespace
