// The file sandbox: writes, creates, cuts, renames and deletes kept in memory and seen by every
// read, kind and length, while the folder on disk stays byte for byte as it was.
#include "pc/dos_file_sandbox.h"

#include <filesystem>
#include <map>
#include <string>

#include "pc/dos_files.h"
#include "tests/editor_harness.h"

namespace {

// Every file of the test's folder with its bytes.
std::map<std::string, std::string> folder()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        files[entry.path().string()] =
            entry.is_regular_file() ? read_file(entry.path().string()) : "<folder>";
    return files;
}

// A file's bytes as the file services read them; "<absent>" when it cannot be opened.
std::string service_bytes(const char* name)
{
    std::FILE* file = dos_open_file(name, open_read);
    if (!file) return "<absent>";
    std::string bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
}

WriteResult write_whole(const char* name, const std::string& bytes)
{
    return dos_write_whole_file(name, reinterpret_cast<const uint8_t*>(bytes.data()),
                                static_cast<uint32_t>(bytes.size()));
}

uint32_t write_stream(std::FILE* stream, const std::string& bytes)
{
    return dos_write_stream(stream, reinterpret_cast<const uint8_t*>(bytes.data()),
                            static_cast<uint32_t>(bytes.size()));
}

class FileSandboxTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        write_file("pic.8d", "on disk");
        write_file("pic.8j", "journal");
        std::filesystem::create_directory("pic.w5");
        before = folder();
        dos_sandbox_on();
    }
    std::map<std::string, std::string> before;
};

// A journal-like file: created, appended to through the unbuffered writes, cut, and appended to
// again after it was opened anew, with its length and bytes read back between.
TEST_F(FileSandboxTest, JournalAppendedCutAndAppendedAgain)
{
    std::FILE* journal = dos_open_file("new.8j", open_create);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(write_stream(journal, "abc"), 3u);
    EXPECT_EQ(service_bytes("new.8j"), "abc");  // at once, as the journal's writes reach the disk
    EXPECT_EQ(write_stream(journal, "def"), 3u);
    std::fclose(journal);
    EXPECT_EQ(dos_regular_file_length("new.8j"), 6);
    ASSERT_TRUE(dos_cut_file("new.8j", 4));
    journal = dos_open_file("new.8j", open_append);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(write_stream(journal, "XY"), 2u);
    std::fclose(journal);
    EXPECT_EQ(service_bytes("new.8j"), "abcdXY");

    // The journal on disk: appended to after its disk bytes, cut, never touched on disk.
    journal = dos_open_file("pic.8j", open_append);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(write_stream(journal, "+"), 1u);
    std::fclose(journal);
    ASSERT_TRUE(dos_cut_file("pic.8j", 3));
    EXPECT_EQ(service_bytes("pic.8j"), "jou");
    EXPECT_EQ(folder(), before);
}

// A save as the careful writers make one: the bytes to a temporary beside the target, renamed
// over it. The target reads as the new bytes, the temporary is gone, the disk unchanged.
TEST_F(FileSandboxTest, SaveThroughATemporaryAndARename)
{
    ASSERT_EQ(write_whole("pic.8d.tmp", "new picture"), write_done);
    ASSERT_TRUE(dos_rename_file("pic.8d.tmp", "pic.8d"));
    EXPECT_EQ(service_bytes("pic.8d"), "new picture");
    EXPECT_EQ(dos_file_kind("pic.8d.tmp"), file_absent);
    EXPECT_EQ(dos_regular_file_length("pic.8d"), 11);
    // A file on disk renamed: it moves with its disk bytes.
    ASSERT_TRUE(dos_rename_file("pic.8j", "pic.8j~"));
    EXPECT_EQ(service_bytes("pic.8j~"), "journal");
    EXPECT_EQ(dos_file_kind("pic.8j"), file_absent);
    EXPECT_FALSE(dos_rename_file("none", "other"));
    EXPECT_STREQ(dos_error_text(), "No such file or directory");
    EXPECT_EQ(folder(), before);
}

// Every service's view of a file on disk, overwritten, deleted and made again in the sandbox;
// the disk's view again once it is off.
TEST_F(FileSandboxTest, FileOnDiskOverwrittenDeletedAndMadeAgain)
{
    ASSERT_EQ(write_whole("pic.8d", "replaced"), write_done);
    EXPECT_EQ(service_bytes("pic.8d"), "replaced");
    EXPECT_EQ(dos_regular_file_length("pic.8d"), 8);
    ASSERT_TRUE(dos_delete_file("pic.8d"));
    EXPECT_EQ(dos_file_kind("pic.8d"), file_absent);
    EXPECT_EQ(dos_regular_file_length("pic.8d"), -1);
    EXPECT_EQ(service_bytes("pic.8d"), "<absent>");
    EXPECT_FALSE(dos_delete_file("pic.8d"));
    EXPECT_FALSE(dos_cut_file("pic.8d", 0));
    std::FILE* file = dos_open_file("pic.8d", open_create);
    ASSERT_NE(file, nullptr);
    EXPECT_GE(std::fputs("again", file), 0);
    std::fclose(file);
    EXPECT_EQ(service_bytes("pic.8d"), "again");
    // A special file is refused in the sandbox as on disk.
    EXPECT_EQ(write_whole("pic.w5", "x"), write_cannot_create);
    EXPECT_EQ(dos_open_file("pic.w5", open_create), nullptr);
    EXPECT_EQ(folder(), before);

    dos_sandbox_off();
    EXPECT_FALSE(dos_sandbox_is_on());
    EXPECT_EQ(dos_sandbox_bytes_held(), 0u);
    EXPECT_EQ(service_bytes("pic.8d"), "on disk");
}

// The view a re-play starts with: a file as it was at some point (its earlier bytes, or not yet
// there), whatever the disk holds now; and a stream left open when the sandbox goes fails
// instead of reaching a file that is gone.
TEST_F(FileSandboxTest, ChosenViewAndStreamsLeftOpen)
{
    ASSERT_TRUE(dos_sandbox_put_file("pic.w1", reinterpret_cast<const uint8_t*>("earlier"), 7));
    ASSERT_TRUE(dos_sandbox_hide_file("pic.8j"));
    EXPECT_EQ(service_bytes("pic.w1"), "earlier");
    EXPECT_EQ(dos_file_kind("pic.8j"), file_absent);
    EXPECT_EQ(dos_regular_file_length("pic.w1"), 7);

    std::FILE* left_open = dos_open_file("pic.w1", open_append);
    ASSERT_NE(left_open, nullptr);
    dos_sandbox_on();  // anew: the chosen view is dropped
    EXPECT_EQ(service_bytes("pic.8j"), "journal");
    EXPECT_EQ(dos_file_kind("pic.w1"), file_absent);
    EXPECT_EQ(write_stream(left_open, "x"), 0u);
    std::fclose(left_open);
    EXPECT_EQ(folder(), before);
}

// Past its limit the sandbox fails writes as a full disk does, and keeps what it held.
TEST_F(FileSandboxTest, BoundedLikeAFullDisk)
{
    const std::string big(static_cast<size_t>(sandbox_byte_limit / 2), 'x');
    ASSERT_EQ(write_whole("one", big), write_done);
    EXPECT_EQ(write_whole("two", big + "y"), write_failed);
    EXPECT_STREQ(dos_error_text(), "No space left on device");
    std::FILE* journal = dos_open_file("pic.8j", open_append);
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(write_stream(journal, big), 0u);
    std::fclose(journal);
    EXPECT_EQ(service_bytes("pic.8j"), "journal");
    EXPECT_EQ(dos_regular_file_length("one"), static_cast<int64_t>(big.size()));
    EXPECT_EQ(dos_sandbox_bytes_held(), big.size() + 7);

    for (int i = 0; i < sandbox_file_limit; i++) {
        if (write_whole(("w" + std::to_string(i)).c_str(), "") != write_done) {
            EXPECT_GT(i, sandbox_file_limit - 10);
            break;
        }
        ASSERT_LT(i, sandbox_file_limit - 1) << "no limit on the number of files";
    }
    EXPECT_EQ(folder(), before);
}

}  // namespace
