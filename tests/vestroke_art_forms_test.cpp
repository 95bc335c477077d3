// vestroke's art scene forms: --bin, --xbin and --import, the SAUCE options and --ice, and the
// command lines it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "art/sauce.h"
#include "converter/utf8_picture.h"
#include "converter/vestroke.h"
#include "converter/vestroke_info.h"
#include "tests/vestroke_harness.h"

namespace {

class VestrokeArtForms : public VestrokeTest {
protected:
    std::string cells;
    std::string picture;

    void SetUp() override
    {
        VestrokeTest::SetUp();
        // Each of the pc_cells cells holds character i and attribute i * 7 cut to a char, so cell
        // 40 gets character 40 and attribute 280 - 256 = 24; the cells make the 4000 bytes the
        // tests compare against.
        for (int i = 0; i < pc_cells; i++) cells += {static_cast<char>(i), static_cast<char>(i * 7)};
        // The three bytes after the cells make the 4003-byte form of a picture file.
        picture = write_picture_file("every.8d", cells + std::string("\x07\0\0", 3));
        // Fixing the clock this way makes the SAUCE date checked below reproducible; TearDown
        // unsets it again.
        setenv("SOURCE_DATE_EPOCH", "1772927999", 1);  // 2026-03-07
    }
    void TearDown() override
    {
        unsetenv("SOURCE_DATE_EPOCH");
        VestrokeTest::TearDown();
    }
};

TEST_F(VestrokeArtForms, BinIsTheCellsAndASauceRecordOnlyWhenAsked)
{
    // Without --ice, --title, --author, --group or --sauce, --bin writes exactly the cells and no
    // record.
    ASSERT_EQ(run({"vestroke", "--bin", picture}), 0);
    EXPECT_EQ(written(), cells);

    // Clears the captured output so that written() below holds only the second run.
    ansi_output_reset(nullptr);
    ASSERT_EQ(run({"vestroke", "--bin", "--ice", "--title", "Every cell", "--group", "Crew", picture}), 0);
    const std::string out = written();
    // The cells come out unchanged, followed by a trailer of sauce_trailer_bytes.
    ASSERT_EQ(out.size(), 4000u + sauce_trailer_bytes);
    EXPECT_EQ(out.substr(0, 4000), cells);
    Sauce record;
    uint32_t content = 0;
    // sauce_read fills the record and reports in content how many bytes come before the trailer.
    ASSERT_TRUE(sauce_read(reinterpret_cast<const uint8_t*>(out.data()), out.size(), record, content));
    EXPECT_EQ(content, 4000u);
    EXPECT_EQ(record.file_size, 4000u);
    EXPECT_EQ(record.data_type, sauce_binary_text);
    EXPECT_EQ(record.file_type, 40);
    EXPECT_EQ(record.tinfo[0], 80);
    EXPECT_EQ(record.tinfo[1], 25);
    // --ice adds its flag to the spacing and aspect bits that a record carries without it, as the
    // DOS stream test shows.
    EXPECT_EQ(record.flags, sauce_flag_ice | sauce_spacing_8 | sauce_aspect_stretch);
    // SAUCE text fields are padded with spaces to their full width: 35 for the title and 20 for
    // author and group, and an author that was not given is all spaces.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.title), 35), "Every cell" + std::string(25, ' '));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.author), 20), std::string(20, ' '));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record.group), 20), "Crew" + std::string(16, ' '));
    // Year, month and day are packed into one number so a single comparison checks the whole date.
    EXPECT_EQ(record.date.year * 10000 + record.date.month * 100 + record.date.day, 20260307);
}

TEST_F(VestrokeArtForms, TheDosStreamsRecordCountsTheStream)
{
    ASSERT_EQ(run({"vestroke", picture}), 0);
    const std::string stream = written();
    ansi_output_reset(nullptr);
    // --sauce appends the record after a stream identical to the plain run's; file_size counts
    // only that stream.
    ASSERT_EQ(run({"vestroke", "--sauce", picture}), 0);
    const std::string out = written();
    EXPECT_EQ(out.substr(0, stream.size()), stream);
    Sauce record;
    uint32_t content = 0;
    ASSERT_TRUE(sauce_read(reinterpret_cast<const uint8_t*>(out.data()), out.size(), record, content));
    EXPECT_EQ(record.file_size, stream.size());
    EXPECT_EQ(record.data_type, sauce_character);
    EXPECT_EQ(record.file_type, sauce_ansi);
    EXPECT_EQ(record.flags, sauce_spacing_8 | sauce_aspect_stretch);
}

TEST_F(VestrokeArtForms, XbinCarriesNonBlinkWithIce)
{
    ASSERT_EQ(run({"vestroke", "--xbin", "--ice", "--sauce", picture}), 0);
    const std::string out = written();
    // The XBIN header is compared byte for byte.
    EXPECT_EQ(out.substr(0, 11), std::string("XBIN\x1a\x50\0\x19\0\x10\x08", 11));
    Sauce record;
    uint32_t content = 0;
    ASSERT_TRUE(sauce_read(reinterpret_cast<const uint8_t*>(out.data()), out.size(), record, content));
    EXPECT_EQ(content, out.size() - sauce_trailer_bytes);
    EXPECT_EQ(record.data_type, sauce_xbin);
    // Even with --ice the XBIN record's flags stay 0, unlike the BIN record's.
    EXPECT_EQ(record.flags, 0);
}

TEST_F(VestrokeArtForms, Utf8WithIceDrawsBrightBackgrounds)
{
    uint8_t blinking[pc_screen_bytes];
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        blinking[i] = 'x';
        blinking[i + 1] = 0x9E;  // yellow on blue, blinking
    }
    // With ice on, the blink bit turns into a bright background (104); with it off, the background
    // stays 44 and blink is written as 5.
    convert_picture_utf8(blinking, true);
    EXPECT_EQ(written().substr(0, 12), "\x1b[0;93;104mx");
    ansi_output_reset(nullptr);
    convert_picture_utf8(blinking, false);
    EXPECT_EQ(written().substr(0, 13), "\x1b[0;93;44;5mx");
}

TEST_F(VestrokeArtForms, ImportWritesAPictureWithTheStartingColours)
{
    const std::string art = write_picture_file("hello.ans", "\x1b[1;33;44mhello");
    ASSERT_EQ(run({"vestroke", "--import", art}), 0);
    const std::string out = written();
    // 4000 bytes of cells plus the three trailing bytes, even though the art draws only five
    // characters.
    ASSERT_EQ(out.size(), 4003u);
    // Each drawn letter takes the colours the art's escape sequence set.
    EXPECT_EQ(out.substr(0, 4),
              "h\x1e"
              "e\x1e");
    // Cell 5, the first one after "hello", is a blank in attribute 0x07, not in the art's colours.
    EXPECT_EQ(out.substr(10, 2), " \x07");
    EXPECT_EQ(out.substr(4000), std::string("\x07\0\0", 3));
}

// Command lines that cannot be served are refused before any file is read.
TEST(VestrokeArtOptions, CommandLinesThatDoNotGoTogetherAreRefused)
{
    // Every refusal prints its own message and then the synopsis.
    const std::string usage = vestroke_synopsis;
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"vestroke", "--bin", "--xbin", "a.8d"}, "vestroke: --bin and --xbin: one form at a time\n"},
        {{"vestroke", "--title"}, "vestroke: --title needs a value\n"},
        {{"vestroke", "--title", std::string(36, 't'), "a.8d"},
         "vestroke: --title is longer than SAUCE keeps (35 characters)\n"},
        {{"vestroke", "--author", "snow \xe2\x98\x83", "a.8d"},
         "vestroke: --author has a character code page 437 lacks (or a control character): snow "
         "\xe2\x98\x83\n"},
        {{"vestroke", "--png", "--sauce", "a.8d"},
         "vestroke: --sauce: a SAUCE record goes with the DOS stream, --bin and --xbin, not --png\n"},
        {{"vestroke", "--from-row", "3", "a.8d"}, "vestroke: --from-row goes with --import\n"},
        {{"vestroke", "--import", "--out-dir", "d", "a.ans"},
         "vestroke: --out-dir converts pictures into a folder and --import makes one picture of an art file: "
         "give one\n"},
        {{"vestroke", "--bin", "--title", "Demo", "--out-dir", "d", "a.8d"},
         "vestroke: --title names one picture, not each of --out-dir's; give --sauce, --author or --group "
         "alone\n"},
        {{"vestroke", "--import", "--from-row", "-1", "a.ans"},
         "vestroke: --from-row takes a row count from 0: -1\n"},
        {{"vestroke", "--import", "--width", "0", "a.ans"},
         "vestroke: --width takes a width from 1 to 65535 columns: 0\n"},
        {{"vestroke", "--import", "--ice", "a.ans"},
         "vestroke: --ice goes with the forms that draw or describe a picture, not --import\n"},
        {{"vestroke", "--ice", "a.8d"},
         "vestroke: --ice: the DOS stream keeps it only in a SAUCE record; add --sauce (or --title, "
         "--author, "
         "--group)\n"},
        {{"vestroke", "--bin", "--ice", "a.8d"},
         "vestroke: --ice: a BIN keeps it only in a SAUCE record; add --sauce (or --title, --author, "
         "--group)\n"},
    };
    for (auto [arguments, message] : cases) {
        SCOPED_TRACE(arguments[1]);
        std::vector<char*> argv = argv_of(arguments);
        testing::internal::CaptureStderr();
        // known_vestroke_option refuses each case and writes exactly message followed by usage to
        // standard error.
        EXPECT_FALSE(known_vestroke_option(static_cast<int>(arguments.size()), argv.data()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), message + usage);
    }
    // Combinations that must be accepted: "--" ends the options so "--bin" names a picture, an
    // empty --author is allowed, and accented letters pass the code page check that the snowman
    // fails.
    const std::vector<std::vector<std::string>> served = {
        {"vestroke", "--ice", "--png", "a.8d"},
        {"vestroke", "--xbin", "--ice", "a.8d"},
        {"vestroke", "--import", "--width", "160", "--from-row", "25", "a.bin"},
        {"vestroke", "--title", "\xc3\x89t\xc3\xa9", "--author", "", "a.8d"},
        {"vestroke", "--", "--bin"},
        {"vestroke", "--xbin", "--ice", "--sauce", "--author", "Ann", "--group", "Tess", "--out-dir", "d",
         "a.8d", "b.8d"},
    };
    for (auto arguments : served) {
        std::vector<char*> argv = argv_of(arguments);
        EXPECT_TRUE(known_vestroke_option(static_cast<int>(arguments.size()), argv.data())) << arguments[1];
    }
}

}  // namespace
