// Picture files: written whole through a temporary file or not at all, and read back as
// start-up reads them.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <filesystem>
#include <string>

#include "session/picture_file.h"
#include "tests/editor_harness.h"
#include "tests/file_faults.h"
#include "tests/unprivileged_user.h"

namespace {

class PictureFileTest : public EditorTest {
protected:
    ScreenImage image;

    void SetUp() override
    {
        EditorTest::SetUp();
        for (int i = 0; i < 4000; i++) image.bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
        image.bytes[0] = 0;
        image.bytes[2] = 26;
        image.bytes[4] = 255;
        image.bytes[6] = 10;
        image.bytes[8] = 13;
    }

    int files_in_directory()
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) count++;
        return count;
    }
};

TEST_F(PictureFileTest, WrittenPictureReadsBackWithItsColours)
{
    ASSERT_EQ(write_picture("pic.8d", image, PictureColours{20, 6, 9}), write_done);
    const std::string bytes = read_file("pic.8d");
    ASSERT_EQ(bytes.size(), 4003u);
    EXPECT_EQ(bytes.substr(0, 4000), std::string(reinterpret_cast<const char*>(image.bytes), 4000));
    EXPECT_EQ(bytes.substr(4000), "\x14\x06\x09");
    EXPECT_EQ(files_in_directory(), 1);

    ScreenImage loaded;
    PictureColours colours_read;
    EXPECT_EQ(read_picture("pic.8d", loaded, colours_read), 4003);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(loaded.bytes), 4000),
              std::string(reinterpret_cast<const char*>(image.bytes), 4000));
    EXPECT_EQ(colours_read.foreground, 20);
    EXPECT_EQ(colours_read.background, 6);
    EXPECT_EQ(colours_read.border, 9);
}

TEST_F(PictureFileTest, ReadingTakesWhatTheLengthAllows)
{
    struct Case {
        size_t length;
        uint8_t foreground;  // 7 when the colours are not in the file
        size_t cells_from_file;
    };
    const Case cases[] = {
        {4003, 1, 4000}, {4000, 7, 4000}, {4002, 7, 4000}, {4100, 1, 4000}, {1000, 7, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string bytes(c.length, 'q');
        if (c.length > 4000) bytes[4000] = 1;
        write_file("in.8d", bytes);
        ScreenImage loaded;
        PictureColours colours_read;
        EXPECT_EQ(read_picture("in.8d", loaded, colours_read), static_cast<long>(c.length));
        EXPECT_EQ(colours_read.foreground, c.foreground);
        for (size_t i = 0; i < 4000; i++)
            ASSERT_EQ(loaded.bytes[i], i < c.cells_from_file ? static_cast<uint8_t>(bytes[i]) : 255) << i;
    }
    ScreenImage loaded;
    PictureColours colours_read;
    EXPECT_EQ(read_picture("missing.8d", loaded, colours_read), -1);
}

TEST_F(PictureFileTest, TargetThatCannotBeCreatedIsReported)
{
    EXPECT_EQ(write_picture("nodir/pic.8d", image, PictureColours{}), write_cannot_create);
    EXPECT_EQ(files_in_directory(), 0);
}

// A write that fails part-way (the size limit stands in for a full disk) leaves the old picture
// whole and no temporary file behind.
TEST_F(PictureFileTest, FailedWriteLeavesTheOldPicture)
{
    const std::string old_picture = picture_bytes('o', 0x17, 7, 0, 0);
    write_file("pic.8d", old_picture);
    WriteResult result = {};
    {
        const FileSizeLimit limit(3000);
        result = write_picture("pic.8d", image, PictureColours{});
    }
    EXPECT_EQ(result, write_failed);
    EXPECT_EQ(read_file("pic.8d"), old_picture);
    EXPECT_EQ(files_in_directory(), 1);
}

struct stat status_of(const char* name)
{
    struct stat status {};
    EXPECT_EQ(stat(name, &status), 0) << name;
    return status;
}

// The new file is the old file's: its mode (a private picture stays private) and its owner and
// group (root saving a user's picture leaves it the user's).
TEST_F(PictureFileTest, AReplacedPictureKeepsModeOwnerAndGroup)
{
    write_file("pic.8d", picture_bytes('o', 0x17, 7, 0, 0));
    ASSERT_EQ(chmod("pic.8d", 0600), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown("pic.8d", 65534, 65534), 0);
    }
    ASSERT_EQ(write_picture("pic.8d", image, PictureColours{}), write_done);
    const struct stat status = status_of("pic.8d");
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_EQ(read_file("pic.8d").substr(0, 4000),
              std::string(reinterpret_cast<const char*>(image.bytes), 4000));
    EXPECT_EQ(files_in_directory(), 1);
}

// A picture with other names, hard or symbolic, is written where it stands, so that every
// name shows the new picture.
TEST_F(PictureFileTest, APictureWithOtherNamesIsWrittenInPlace)
{
    const std::string image_bytes(reinterpret_cast<const char*>(image.bytes), 4000);
    for (const bool symbolic : {false, true}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        write_file("real.8d", picture_bytes('o', 0x17, 7, 0, 0));
        std::filesystem::remove("pic.8d");
        ASSERT_EQ(symbolic ? symlink("real.8d", "pic.8d") : link("real.8d", "pic.8d"), 0);
        const ino_t inode = status_of("real.8d").st_ino;
        ASSERT_EQ(write_picture("pic.8d", image, PictureColours{}), write_done);
        EXPECT_EQ(read_file("real.8d").substr(0, 4000), image_bytes);
        EXPECT_EQ(read_file("pic.8d").substr(0, 4000), image_bytes);
        EXPECT_EQ(status_of("real.8d").st_ino, inode);
        EXPECT_EQ(std::filesystem::is_symlink("pic.8d"), symbolic);
        EXPECT_EQ(files_in_directory(), 2);
        std::filesystem::remove("real.8d");
    }
}

// The address space the process takes now, in bytes (unused where the sanitizer skips its test).
[[maybe_unused]] rlim_t address_space_in_use()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// A linked picture is written in place, and what is kept to put it back is no more than the
// new picture covers, whatever the old file's size: a picture linked to a sparse file of 4 GB
// (no disk taken) is saved with 256 MB of address space to spare, and cut to its length.
TEST_F(PictureFileTest, AHugeLinkedPictureIsSavedInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than the limit";
#else
    write_file("huge.8d", "");
    std::filesystem::resize_file("huge.8d", 4ULL << 30);
    ASSERT_EQ(symlink("huge.8d", "pic.8d"), 0);
    const pid_t child = fork();
    if (child == 0) {
        const rlim_t limit = address_space_in_use() + (256ULL << 20);
        const rlimit bounded{limit, limit};
        setrlimit(RLIMIT_AS, &bounded);
        // The child must end here whatever happens, never run on into the other tests.
        try {
            _exit(write_picture("pic.8d", image, PictureColours{}) == write_done ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::filesystem::file_size("huge.8d"), 4003u);
    EXPECT_EQ(read_file("pic.8d").substr(0, 4000),
              std::string(reinterpret_cast<const char*>(image.bytes), 4000));
#endif
}

// No temporary file can be made beside the picture (its directory is full or not the user's):
// the picture is written in place.
TEST_F(PictureFileTest, WithoutATemporaryFileThePictureIsWrittenInPlace)
{
    write_file("pic.8d", picture_bytes('o', 0x17, 7, 0, 0));
    const ino_t inode = status_of("pic.8d").st_ino;
    {
        const FileFaults refused(FileFault::create, ".tmp");
        ASSERT_EQ(write_picture("pic.8d", image, PictureColours{3, 4, 5}), write_done);
    }
    const std::string bytes = read_file("pic.8d");
    EXPECT_EQ(bytes.substr(0, 4000), std::string(reinterpret_cast<const char*>(image.bytes), 4000));
    EXPECT_EQ(bytes.substr(4000), "\x03\x04\x05");
    EXPECT_EQ(status_of("pic.8d").st_ino, inode);
    EXPECT_EQ(files_in_directory(), 1);
}

// The reproduction: the user's own writable picture in a directory the user may not write.
TEST_F(PictureFileTest, AUsersPictureIsSavedInADirectoryTheUserCannotWrite)
{
    write_file("pic.8d", picture_bytes('o', 0x17, 7, 0, 0));
    give_to_unprivileged_user("pic.8d");
    ASSERT_EQ(chmod(".", 0555), 0);
    const ScreenImage& written = image;
    const int code = as_unprivileged_user(
        [&written] { return write_picture("pic.8d", written, PictureColours{}) == write_done ? 0 : 3; });
    ASSERT_EQ(chmod(".", 0755), 0);
    if (code == unprivileged_user_missing) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_file("pic.8d").substr(0, 4000),
              std::string(reinterpret_cast<const char*>(image.bytes), 4000));
}

struct WriteFaultCase {
    const char* name;
    FileFault fault;
};

constexpr WriteFaultCase write_fault_cases[] = {
    {"short write", FileFault::short_write},
    {"full disk", FileFault::disk_full},
    {"file too big", FileFault::too_big},
};

// A write that fails part-way leaves the old picture as it was, through a temporary file or
// in place (its old bytes put back), and no other file behind.
TEST_F(PictureFileTest, AFailedWriteLeavesTheOldPictureEitherWay)
{
    const std::string old_picture = picture_bytes('o', 0x17, 7, 0, 0) + "longer than a picture";
    for (const WriteFaultCase& c : write_fault_cases) {
        for (const bool in_place : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (in_place ? ", in place" : ", through a temporary file"));
            write_file("pic.8d", old_picture);
            if (in_place) {
                ASSERT_EQ(link("pic.8d", "other.8d"), 0);
            }
            WriteResult result = {};
            {
                const FileFaults failing(c.fault, "pic.8d", 1000);
                result = write_picture("pic.8d", image, PictureColours{});
            }
            EXPECT_EQ(result, write_failed);
            EXPECT_EQ(read_file("pic.8d"), old_picture);
            EXPECT_EQ(files_in_directory(), in_place ? 2 : 1);
            std::filesystem::remove("other.8d");
        }
    }
}

TEST_F(PictureFileTest, ANewPictureThatCannotBeWrittenLeavesNothing)
{
    for (const WriteFaultCase& c : write_fault_cases) {
        SCOPED_TRACE(c.name);
        const FileFaults failing(c.fault, "pic.8d", 1000);
        EXPECT_EQ(write_picture("pic.8d", image, PictureColours{}), write_failed);
        EXPECT_EQ(files_in_directory(), 0);
    }
    const FileFaults refused(FileFault::create, "pic.8d");
    EXPECT_EQ(write_picture("pic.8d", image, PictureColours{}), write_cannot_create);
    EXPECT_EQ(files_in_directory(), 0);
}

// A special file under the picture's name is never written or replaced.
TEST_F(PictureFileTest, ASpecialFileIsNotReplaced)
{
    ASSERT_EQ(mkfifo("fifo.8d", 0644), 0);
    ASSERT_TRUE(std::filesystem::create_directory("folder.8d"));
    EXPECT_EQ(write_picture("fifo.8d", image, PictureColours{}), write_cannot_create);
    EXPECT_EQ(write_picture("folder.8d", image, PictureColours{}), write_cannot_create);
    EXPECT_TRUE(std::filesystem::is_fifo("fifo.8d"));
    EXPECT_TRUE(std::filesystem::is_directory("folder.8d"));
    EXPECT_EQ(files_in_directory(), 2);
}

}  // namespace
