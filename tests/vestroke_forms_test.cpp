// The converter's newer forms and options: the picture for UTF-8 terminals (--utf8), the PNG
// image (--png), their messages on standard error, and --help and --version.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "converter/png_picture.h"
#include "converter/utf8_picture.h"
#include "converter/vestroke.h"
#include "converter/vestroke_info.h"
#include "tests/vestroke_harness.h"

namespace {

// Each UTF-8 row ends with this reset and a newline; later checks use its size to find where a
// row's own bytes stop.
const std::string row_end = "\x1b[0m\n";

// One screen cell as the picture stores it: the character byte, then the attribute byte.
struct Cell {
    uint8_t character;
    uint8_t attribute;
};

struct Utf8Case {
    const char* name;
    std::initializer_list<Cell> leading;  // the first cells of row 1; the rest of it blank in attribute 7
    std::string bytes;                    // what row 1 becomes, up to the blanks
};

// The sequence the UTF-8 form writes for attribute 7; the padding blanks are in attribute 7, so a
// case that starts in another colour expects this again before them.
const std::string grey = "\x1b[0;37;40m";

// Each expectation covers row 1 only up to its padding. For "bright on blue", 0x1E has low nibble
// E, shown as bright yellow 93, and high nibble 1, shown as blue background 44, then grey returns
// for the blanks. "blank row" has no leading cells, so only grey precedes the 80 spaces.
const Utf8Case utf8_cases[] = {
    {"blank row", {}, grey},
    {"plain text", {{'A', 7}, {'b', 7}}, grey + "Ab"},
    {"zero is a space", {{0, 7}}, grey + " "},
    // The bytes the DOS stream must blank or follow with a space show as their glyphs here.
    {"controls as glyphs",
     {{7, 7}, {8, 7}, {9, 7}, {10, 7}, {13, 7}, {26, 7}, {27, 7}},
     grey + "\u2022\u25d8\u25cb\u25d9\u266a\u2192\u2190"},
    {"smiley, house, no-break space", {{1, 7}, {127, 7}, {255, 7}}, grey + "\u263a\u2302\u00a0"},
    {"box drawing", {{201, 7}, {205, 7}, {187, 7}}, grey + "\u2554\u2550\u2557"},
    {"bright on blue", {{'X', 0x1E}}, "\x1b[0;93;44mX" + grey},
    {"blink", {{'X', 0x82}}, "\x1b[0;32;40;5mX" + grey},
    {"bright, blink, grey background", {{'X', 0xF9}}, "\x1b[0;94;47;5mX" + grey},
    {"black on black", {{'X', 0x00}}, "\x1b[0;30;40mX" + grey},
    {"one sequence for a run", {{'A', 0x4F}, {'B', 0x4F}, {'C', 0x4F}}, "\x1b[0;97;41mABC" + grey},
};

class VestrokeFormsTest : public VestrokeTest {
protected:
    // 80 × 25 pairs of character and attribute bytes. SetUp blanks them in attribute 7, so every
    // test starts from an all-grey picture.
    uint8_t cells[pc_screen_bytes] = {};

    void SetUp() override
    {
        VestrokeTest::SetUp();
        // Even offsets hold characters and odd offsets hold attributes, hence the step of two.
        for (int i = 0; i < pc_screen_bytes; i += 2) {
            cells[i] = ' ';
            cells[i + 1] = 7;
        }
    }

    // A file of length bytes: the cells, then zeros.
    std::string make_file(const std::string& name, size_t length)
    {
        // Takes at most the whole cell array, so a length beyond it never reads past the array.
        // The resize below then pads such a file with zeros, and is a no-op for shorter lengths
        // such as 3999.
        std::string bytes(reinterpret_cast<const char*>(cells),
                          length < sizeof cells ? length : sizeof cells);
        bytes.resize(length, '\0');
        // The harness adds its own prefix, so the file is vestroke_forms_<name> in the temporary
        // folder and is removed at TearDown.
        return write_picture_file("forms_" + name, bytes);
    }
};

// Rows 2 to 25 of every UTF-8 case are this: one grey sequence, 80 spaces and the reset-newline.
const std::string blank_row = grey + std::string(80, ' ') + row_end;

TEST_F(VestrokeFormsTest, Utf8RowsShowGlyphsAndColours)
{
    // All cases share one cells array, so each writes its leading cells from column 0 and blanks
    // them again at the end.
    for (const Utf8Case& test : utf8_cases) {
        SCOPED_TRACE(test.name);
        int column = 0;
        for (const Cell& cell : test.leading) {
            cells[column * 2] = cell.character;
            cells[column * 2 + 1] = cell.attribute;
            column++;
        }
        // Cleared before each conversion so that written() holds only this case's bytes.
        ansi_output_reset(nullptr);
        convert_picture_utf8(cells);
        // The padding fills the row to 80 columns; "plain text" has two leading cells, so 78
        // spaces follow grey + "Ab".
        const std::string expected_first = test.bytes + std::string(80 - test.leading.size(), ' ') + row_end;
        std::string expected = expected_first;
        for (int row = 2; row <= 25; row++) expected += blank_row;
        EXPECT_EQ(written(), expected);
        // Returns the touched cells to blank attribute-7 cells, so the next case does not see this
        // case's characters.
        for (int i = 0; i < column; i++) {
            cells[i * 2] = ' ';
            cells[i * 2 + 1] = 7;
        }
    }
}

TEST_F(VestrokeFormsTest, Utf8EveryRowStartsWithItsColoursAndEndsAlone)
{
    // Row r in attribute r: a row never leans on the colours of the row before.
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        // Character 219 is expected as U+2588 (see the 80 blocks below). Because 160 bytes make a
        // row, row index r gets attribute 0x70 + r; for example, the fourth row gets 0x73.
        cells[i] = 219;
        cells[i + 1] = static_cast<uint8_t>(i / 160 + 0x70);
    }
    convert_picture_utf8(cells);
    const std::string text = written();
    size_t start = 0;
    for (int row = 1; row <= 25; row++) {
        SCOPED_TRACE(row);
        // ASSERT stops the loop if the text has fewer than 25 newlines, instead of reading from
        // npos.
        const size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end + 1 - start);
        // rfind at position 0 succeeds only as a prefix match: the row opens with its own full
        // colour sequence.
        EXPECT_EQ(line.rfind("\x1b[0;", 0), 0u);
        // The first escape after the opening one must be the closing reset, so 80 cells in one
        // attribute cost exactly one sequence.
        EXPECT_EQ(line.find("\x1b[", 1), line.size() - row_end.size()) << "one sequence, then the reset";
        EXPECT_EQ(line.substr(line.size() - row_end.size()), row_end);
        std::string blocks;
        for (int column = 0; column < 80; column++) blocks += "\u2588";
        EXPECT_NE(line.find(blocks), std::string::npos);
        start = end + 1;
    }
    // Nothing may follow the 25th newline.
    EXPECT_EQ(start, text.size());
}

TEST_F(VestrokeFormsTest, TheOptionChoosesTheForm)
{
    // An argument list and the form requested_form must choose for it.
    struct FormCase {
        std::vector<const char*> arguments;
        PictureForm form;
    };
    const FormCase cases[] = {
        {{"vestroke"}, PictureForm::ansi},
        {{"vestroke", "demo.8d"}, PictureForm::ansi},
        {{"vestroke", "--utf8", "demo.8d"}, PictureForm::utf8},
        {{"vestroke", "--png", "demo.8d"}, PictureForm::png},
        {{"vestroke", "--utf8"}, PictureForm::utf8},
        // Only the first argument is an option; anything else there is the picture's name.
        {{"vestroke", "demo.8d", "--png"}, PictureForm::ansi},
        {{"vestroke", "--UTF8"}, PictureForm::ansi},
        {{"vestroke", "--pngx"}, PictureForm::ansi},
    };
    // Builds argv as main receives it, ending in a null pointer that argc does not count.
    for (const FormCase& test : cases) {
        std::vector<char*> argv;
        // The const_cast only fits the char* signature; requested_form is expected to leave the
        // literals unwritten.
        for (const char* argument : test.arguments) argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        // The failure message names the first argument, or "(none)" when only the program name is
        // present.
        EXPECT_EQ(requested_form(static_cast<int>(test.arguments.size()), argv.data()), test.form)
            << (test.arguments.size() > 1 ? test.arguments[1] : "(none)");
    }
}

TEST_F(VestrokeFormsTest, Utf8RunConvertsTheFileToStandardOutput)
{
    // Character 3 in the first cell is expected to come out as U+2665.
    cells[0] = 3;
    const std::string path = make_file("heart.8d", picture_file_bytes);
    // The extra argument after the file name is passed and has no effect on the exit status.
    EXPECT_EQ(run({"vestroke", "--utf8", path, "ignored"}), 0);
    // The picture went to the in-memory stream that SetUp chose; only the failing runs below
    // switch it to stderr.
    EXPECT_EQ(ansi_output.stream, nullptr);
    // The +3 covers the three UTF-8 bytes of U+2665.
    EXPECT_EQ(written().substr(0, grey.size() + 3), grey + "\u2665");
    // The converter still draws its banner on the emulated screen in the UTF-8 form.
    EXPECT_EQ(row_text(1), vestroke_title.text) << "the banner as in every run";
}

TEST_F(VestrokeFormsTest, NewerFormsGiveTheirMessagesOnStandardError)
{
    // This path is never written, so opening it fails with the system's "No such file or
    // directory".
    const std::string missing = ::testing::TempDir() + "no such picture.8d";
    // A length of 3999 bytes, one short of the shortest valid length named in the message below.
    const std::string short_file = make_file("short.8d", 3999);
    struct MessageCase {
        std::vector<std::string> arguments;
        std::string message;
    };
    // An option with no file name after it shows the synopsis, an open failure carries the
    // system's error text, and a wrong length states the two valid lengths.
    const MessageCase cases[] = {
        {{"vestroke", "--utf8"},
         "vestroke: No picture file named after \"--utf8\"\n" + std::string(vestroke_synopsis)},
        {{"vestroke", "--png"},
         "vestroke: No picture file named after \"--png\"\n" + std::string(vestroke_synopsis)},
        {{"vestroke", "--png", missing},
         "vestroke: Can't open file \"" + missing + "\": No such file or directory\n"},
        {{"vestroke", "--utf8", short_file},
         "vestroke: Invalid picture file \"" + short_file +
             "\": a picture file is 4000 or 4003 bytes long\n"},
    };
    for (const MessageCase& test : cases) {
        SCOPED_TRACE(test.arguments.back());
        // Output would otherwise pile up across cases, because the stream is not cleared between
        // runs.
        ansi_output_reset(nullptr);
        EXPECT_EQ(run(test.arguments), 1);
        // Each of these failures switches the stream to standard error before writing its message.
        EXPECT_EQ(ansi_output.stream, stderr);
        EXPECT_EQ(written(), test.message);
    }
}

TEST_F(VestrokeFormsTest, PngIsAnImageOfThePicturesSize)
{
    // The test expects a null result for this all-blank picture, along with the image bytes on the
    // stream.
    EXPECT_EQ(convert_picture_png(cells), nullptr);
    const std::string png = written();
    // 33 = 8 signature bytes + the IHDR chunk (4 length + 4 type + 13 data + 4 CRC), the least
    // needed to read the size below.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // PNG stores integers most significant byte first; IHDR's data starts at offset 16 with the
    // width, followed by the height at 20.
    const auto big_endian = [&png](size_t at) {
        return static_cast<uint8_t>(png[at]) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
               static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(big_endian(16), png_width);
    EXPECT_EQ(big_endian(20), png_height);
    // The constants themselves are pinned as well: 640 = 80 × 8 and 400 = 25 × 16.
    EXPECT_EQ(png_width, 640);
    EXPECT_EQ(png_height, 400);
    // The final IEND chunk has no data, so its 4 type bytes sit just before the last 4 CRC bytes.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

TEST_F(VestrokeFormsTest, PngLeavesTheCellsAsTheyWere)
{
    // Multiplying by 7 and truncating to a byte gives varied values in every character and
    // attribute, so any write to the cells would show.
    for (int i = 0; i < pc_screen_bytes; i++) cells[i] = static_cast<uint8_t>(i * 7);
    uint8_t before[pc_screen_bytes];
    std::copy(cells, cells + pc_screen_bytes, before);
    EXPECT_EQ(convert_picture_png(cells), nullptr);
    EXPECT_TRUE(std::equal(cells, cells + pc_screen_bytes, before));
}

struct InfoRun {
    bool handled;
    std::string output;
};

// Captures standard output around print_vestroke_info with googletest's internal capture, so both
// the result and the printed text can be checked.
InfoRun info(std::vector<std::string> arguments)
{
    std::vector<char*> argv = argv_of(arguments);
    testing::internal::CaptureStdout();
    const bool handled = print_vestroke_info(static_cast<int>(arguments.size()), argv.data());
    return InfoRun{handled, testing::internal::GetCapturedStdout()};
}

TEST(VestrokeInfo, HelpAndVersionAnswerOnStandardOutput)
{
    const InfoRun help = info({"vestroke", "--help"});
    EXPECT_TRUE(help.handled);
    // rfind at position 0 matches a prefix only: the help text begins with the synopsis.
    EXPECT_EQ(help.output.rfind(vestroke_synopsis, 0), 0u);
    for (const char* part : {"--utf8", "--png", "iconv -f CP437", "cat", "640x400", "Exit status"})
        EXPECT_NE(help.output.find(part), std::string::npos) << part;
    // "-h" gives the same text as "--help", even with a file name after it.
    EXPECT_EQ(info({"vestroke", "-h", "demo.8d"}).output, help.output);

    const InfoRun version = info({"vestroke", "--version"});
    EXPECT_TRUE(version.handled);
    EXPECT_EQ(version.output.rfind("vestroke ", 0), 0u);
    EXPECT_EQ(version.output.back(), '\n');
}

TEST(VestrokeInfo, EverythingElseIsLeftToTheConversion)
{
    // Help counts only as the first argument: after "--utf8", after a file name, or as "-help"
    // with one dash, it is left to the conversion.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"vestroke"},
                                                      {"vestroke", "demo.8d"},
                                                      {"vestroke", "--utf8", "--help"},
                                                      {"vestroke", "demo.8d", "--help"},
                                                      {"vestroke", "-help"}}) {
        const InfoRun run = info(arguments);
        EXPECT_FALSE(run.handled) << arguments.back();
        // Unhandled arguments print nothing at all.
        EXPECT_EQ(run.output, "");
    }
}

// A first argument that reads like an option but is none is refused, never opened as a file;
// a picture whose name begins with "-" is reached through its folder.
TEST(VestrokeInfo, AnUnknownOptionIsRefused)
{
    // Each argument list is paired with whether known_vestroke_option accepts it. Names with a
    // "./" prefix, the lone "-" and options taking a value such as --out-dir are accepted.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"vestroke", "--bogus", "demo.8d"}, false},
        {{"vestroke", "-x"}, false},
        {{"vestroke", "--utf"}, false},
        {{"vestroke", "--utf8", "demo.8d"}, true},
        {{"vestroke", "--png", "demo.8d"}, true},
        {{"vestroke", "--out-dir", "converted", "demo.8d"}, true},
        {{"vestroke", "demo.8d", "--bogus"}, true},
        {{"vestroke", "./-x.8d"}, true},
        {{"vestroke", "-"}, true},
        {{"vestroke"}, true},
    };
    // The binding copies each pair, so argv_of works on a local copy of the arguments.
    for (auto [arguments, known] : cases) {
        SCOPED_TRACE(arguments.size() > 1 ? arguments[1] : "no argument");
        std::vector<char*> argv = argv_of(arguments);
        testing::internal::CaptureStderr();
        EXPECT_EQ(known_vestroke_option(static_cast<int>(arguments.size()), argv.data()), known);
        const std::string message = testing::internal::GetCapturedStderr();
        // An accepted list writes nothing to standard error. A refused one names the option, shows
        // the "./" form for reaching a file of that name, and ends with the synopsis.
        if (known)
            EXPECT_EQ(message, "");
        else
            EXPECT_EQ(message, "vestroke: unknown option " + arguments[1] +
                                   " (a picture named so: vestroke ./" + arguments[1] + ")\n" +
                                   vestroke_synopsis);
    }
}

}  // namespace
