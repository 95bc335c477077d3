// tessed --import FILE NAME: the options taken out of the command line, the new picture made
// from the art file, and what is refused (never an existing picture overwritten).
#include <gtest/gtest.h>

#include "editor/import_start.h"
#include "tests/editor_harness.h"

namespace {

// Adds nothing to EditorTest; the tests below run with the editor harness's setup and its helpers
// for files and argv.
class ImportStartTest : public EditorTest {};

TEST_F(ImportStartTest, TheOptionsLeaveTheRestOfTheCommandLine)
{
    // One row per command line: taken is the expected return, file is null when no --import is
    // expected, left is the argv expected once the options are taken out, and message is the
    // expected stderr.
    struct Case {
        std::vector<std::string> arguments;
        bool taken;
        const char* file;
        int from_row;
        int width;
        std::vector<std::string> left;
        std::string message;
    } cases[] = {
        {{"tessed", "--import", "a.ans", "pic"}, true, "a.ans", 0, 0, {"tessed", "pic"}, ""},
        {{"tessed", "pic", "--width", "160", "--import", "a.bin", "--from-row", "25"},
         true,
         "a.bin",
         25,
         160,
         {"tessed", "pic"},
         ""},
        {{"tessed", "pic"}, true, nullptr, 0, 0, {"tessed", "pic"}, ""},
        {{"tessed", "--", "--import", "x"}, true, nullptr, 0, 0, {"tessed", "--", "--import", "x"}, ""},
        {{"tessed", "pic", "--import"}, false, nullptr, 0, 0, {}, "tessed: --import needs a value\n"},
        {{"tessed", "--from-row", "2", "pic"},
         false,
         nullptr,
         0,
         0,
         {},
         "tessed: --from-row goes with --import\n"},
        {{"tessed", "--import", "a", "--width", "wide", "pic"},
         false,
         nullptr,
         0,
         0,
         {},
         "tessed: --width takes a width from 1 to 65535 columns: wide\n"},
    };
    for (Case& c : cases) {
        // The second argument names the case in a failure report, since it differs in most rows.
        SCOPED_TRACE(c.arguments[1]);
        std::vector<char*> argv = argv_of(c.arguments);
        int argc = static_cast<int>(c.arguments.size());
        ImportStart start;
        testing::internal::CaptureStderr();
        EXPECT_EQ(take_import_option(argc, argv.data(), start), c.taken);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // A refused command line only has its message checked; start and argv are not looked at.
        if (!c.taken) continue;
        // A null file on either side compares as an empty string, so "no --import" matches a null
        // expected file.
        EXPECT_EQ(start.file ? std::string(start.file) : "", c.file ? c.file : "");
        EXPECT_EQ(start.request.from_row, c.from_row);
        EXPECT_EQ(start.request.width, c.width);
        // argc itself is cut down to what is left: the second row's eight arguments become the two
        // {"tessed", "pic"}, the options and their values taken out in any order. After "--"
        // nothing is taken, so "--import" there stays as an argument.
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.left);
        // The shortened argv is still ended by a null pointer at argv[argc], as a C main expects.
        EXPECT_EQ(argv[argc], nullptr);
    }
}

TEST_F(ImportStartTest, TheArtBecomesTheNewPicture)
{
    std::string art;
    // Thirty rows of bright cyan text (SGR 1;36), each ended by CR LF, more than the 25 a picture
    // holds.
    for (int row = 1; row <= 30; row++) art += "\x1b[1;36mrow " + std::to_string(row) + "\r\n";
    write_file("tall.ans", art);
    std::vector<std::string> arguments = {"tessed", "pic"};
    std::vector<char*> argv = argv_of(arguments);
    testing::internal::CaptureStderr();
    // The request is from_row 3 with width 0; with from_row 3 the picture takes art rows 4 to 28,
    // as the message says.
    EXPECT_TRUE(import_new_picture({"tall.ans", {3, 0}}, 2, argv.data()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tessed: tall.ans: it has 30 rows; the picture holds rows 4-28 (--from-row N takes rows N+1 to "
              "N+25)\n");
    const std::string picture = read_file("pic.8d");
    // 80 columns by 25 rows at two bytes a cell (character, then attribute) is 4000 bytes, plus
    // three bytes after the cells.
    ASSERT_EQ(picture.size(), 4003u);
    // Row 1 of the picture starts with art row 4, each character followed by attribute 0x0b,
    // bright cyan on black in PC colour numbering.
    EXPECT_EQ(picture.substr(0, 10),
              "r\x0bo\x0bw\x0b \x0b"
              "4\x0b");
    EXPECT_EQ(picture.substr(4000), std::string("\x07\0\0", 3));
}

TEST_F(ImportStartTest, RefusalsLeaveEveryFileAsItWas)
{
    write_file("art.ans", "art");
    write_file("old.8d", picture_bytes('o', 0x1F));
    write_file("noise", std::string("\x01\x02\x03", 3));
    struct Case {
        const char* file;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {"art.ans", {"tessed"}, "tessed: --import art.ans: the new picture's NAME is missing\n"},
        {"art.ans",
         {"tessed", "pic.8d"},
         "tessed: pic.8d: a picture's NAME has no extension (NAME.8d is made)\n"},
        {"art.ans",
         {"tessed", "pic", "/P"},
         "tessed: --import makes a new picture, which has no journal to play back: /P\n"},
        {"art.ans",
         {"tessed", "old"},
         "tessed: old.8d is there already; --import makes a new picture and overwrites "
         "none\n"},
        {"missing.ans",
         {"tessed", "pic"},
         "tessed: Can't open file \"missing.ans\": No such file or directory\n"},
        {"noise",
         {"tessed", "pic"},
         "tessed: noise: not a format this program reads (ANSI, text, PCBoard, BIN, XBin, ADF, IDF); a name "
         "ending "
         "in its extension, e.g. .ans, says which\n"},
    };
    for (Case& c : cases) {
        // The message names the case, since several rows share a file and arguments.
        SCOPED_TRACE(c.message);
        std::vector<char*> argv = argv_of(c.arguments);
        testing::internal::CaptureStderr();
        // An empty request leaves from_row and width at zero; every case must be refused.
        EXPECT_FALSE(import_new_picture({c.file, {}}, static_cast<int>(c.arguments.size()), argv.data()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // No refusal may leave a new pic.8d behind, and old.8d keeps its bytes even in the case
        // that names it.
        EXPECT_FALSE(file_exists("pic.8d"));
        EXPECT_EQ(read_file("old.8d"), picture_bytes('o', 0x1F));
    }
}

}  // namespace
