// One run of the converter: the banner, the command line, the file checks and their messages.
#include <cstdio>
#include <string>
#include <vector>

#include "converter/vestroke.h"
#include "tests/vestroke_harness.h"

namespace {

const std::string usage =
    "\n\nSyntax is:  vestroke  picfile\n\n"
    "Where \"picfile\" is a file created with the Quorvane Tessarine.\n"
    "Output is written to stdout (console) and can be redirected to a file.\n\n"
    "NOTE:  ASCII decimal characters 8, 9, 10, 13, 26, 27 are converted to spaces.\n\n"
    "Example:  VESTROKE  PICFILE.8d  >MYFILE.ANS\n\n"
    "Then simply \"type\" MYFILE.ANS\n\n"
    "IMPORTANT:  The ANSI.SYS device driver must be active!\n\n";

class VestrokeRunTest : public VestrokeTest {
protected:
    // A file of length bytes: a picture whose cells say "row" in a colour per row, then filler.
    std::string make_file(const std::string& name, size_t length)
    {
        std::string bytes(length, '\0');
        for (size_t i = 0; i < length; i++)
            bytes[i] = i < pc_screen_bytes ? (i % 2 ? static_cast<char>(i / 160 + 1) : "row "[i / 2 % 4])
                                           : static_cast<char>(i);
        return write_picture_file(name, bytes);
    }

    // The banner: the title in red on black across the row, the cursor at the next row's start.
    void expect_banner()
    {
        EXPECT_EQ(last_banner_row, 1);
        EXPECT_EQ(row_text(1), vestroke_title.text);
        for (int column = 1; column <= 80; column++) EXPECT_EQ(cell_attr(1, column), 4) << column;
        int row = 0;
        int column = 0;
        get_cursor(row, column);
        EXPECT_EQ(row, 2);
        EXPECT_EQ(column, 1);
        EXPECT_EQ(colours.attribute, 4);
    }
};

TEST_F(VestrokeRunTest, TitleFillsExactlyOneRow)
{
    const std::string title = vestroke_title.text;
    EXPECT_EQ(title.size(), 80u);
    EXPECT_EQ(title.rfind("VESTROKE - Generate ANSI output from a Tessarine picture file.", 0), 0u);
    EXPECT_EQ(title.find_first_not_of(' ', 62), std::string::npos);
}

TEST_F(VestrokeRunTest, NoArgumentWritesTheUsageTextAfterTheBanner)
{
    EXPECT_EQ(run({"vestroke"}), 1);
    EXPECT_EQ(written(), usage);
    expect_banner();
}

TEST_F(VestrokeRunTest, UsageNamesTheProgramAsItWasCalled)
{
    EXPECT_EQ(run({"./build/programs/VESTROKE"}), 1);
    EXPECT_EQ(written().rfind("\n\nSyntax is:  ./build/programs/VESTROKE  picfile\n\nWhere", 0), 0u);
}

TEST_F(VestrokeRunTest, EmptyCommandLineStillGivesTheUsage)
{
    // A program can be started with no arguments at all, not even its own name.
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(written(), usage);
}

TEST_F(VestrokeRunTest, MissingFileIsNamedExactlyAsTyped)
{
    const std::string name = ::testing::TempDir() + "no such picture.8d";
    EXPECT_EQ(run({"vestroke", name}), 1);
    EXPECT_EQ(written(), "\n\nCan't open file \"" + name + "\"\n\n");
    expect_banner();
}

TEST_F(VestrokeRunTest, EveryOtherLengthIsRefusedAsInvalid)
{
    for (const size_t length :
         {size_t{0}, size_t{3999}, size_t{4001}, size_t{4002}, size_t{4004}, size_t{4000 + 65536}}) {
        fresh_pc();
        const std::string path = make_file("length_" + std::to_string(length), length);
        EXPECT_EQ(run({"vestroke", path}), 1) << length;
        EXPECT_EQ(written(), "\n\nInvalid picture file \"" + path + "\"\n\n") << length;
        expect_banner();
    }
}

TEST_F(VestrokeRunTest, UnreadableFileIsRefusedNotConverted)
{
    // A directory is no picture of a wrong length but a file that cannot be opened.
    const std::string directory = ::testing::TempDir();
    EXPECT_EQ(run({"vestroke", directory}), 1);
    EXPECT_EQ(written(), "\n\nCan't open file \"" + directory + "\"\n\n");
}

TEST_F(VestrokeRunTest, CellsOnlyAndFullFileGiveIdenticalOutput)
{
    const std::string full = make_file("full.8d", picture_file_bytes);
    const std::string cells_only = make_file("cells.8d", picture_cells_bytes);

    EXPECT_EQ(run({"vestroke", full}), 0);
    expect_banner();
    const std::string from_full = written();

    ansi_output_reset(nullptr);
    EXPECT_EQ(run({"vestroke", cells_only, "ignored", "arguments"}), 0);
    EXPECT_EQ(written(), from_full);

    // Row r is in attribute r: one change of attribute at the start of each row.
    const std::string row_words = [] {
        std::string words;
        for (int i = 0; i < 20; i++) words += "row ";
        return words;
    }();
    EXPECT_EQ(from_full.size(), 25u * (16 + 80) + 16);
    EXPECT_EQ(from_full.substr(0, 96), "\x1b[0m\x1b[0m\x1b[34;40m" + row_words);
    EXPECT_EQ(from_full.substr(8 * 96, 96), "\x1b[0m\x1b[1m\x1b[34;40m" + row_words);
    EXPECT_EQ(from_full.substr(16 * 96, 96), "\x1b[0m\x1b[0m\x1b[34;44m" + row_words);
    EXPECT_EQ(from_full.substr(25 * 96), "\x1b[0m\x1b[0m\x1b[37;40m");
}

}  // namespace
