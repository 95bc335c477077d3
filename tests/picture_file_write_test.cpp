// Picture files: written whole through a temporary file or not at all, and read back as
// start-up reads them.
#include <filesystem>
#include <string>

#include "session/picture_file.h"
#include "tests/editor_harness.h"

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

}  // namespace
