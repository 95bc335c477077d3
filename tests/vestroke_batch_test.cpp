// Several pictures in one run (--out-dir): each into a file of its own, byte for byte what the
// one-picture run of its form writes; failures named on standard error while the rest go on.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "converter/picture_batch.h"
#include "converter/vestroke.h"
#include "converter/vestroke_info.h"
#include "tests/vestroke_harness.h"

namespace {

class VestrokeBatchTest : public VestrokeTest {
protected:
    std::string folder;

    void SetUp() override
    {
        VestrokeTest::SetUp();
        // mkdtemp replaces the XXXXXX in place, so the folder name is unique to each test.
        std::string pattern = ::testing::TempDir() + "vestroke_batch_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }

    void TearDown() override
    {
        VestrokeTest::TearDown();
        // The base class is torn down first, then the folder goes along with everything the run
        // wrote into it.
        std::filesystem::remove_all(folder);
    }

    // A picture of every character, a new attribute every seven cells, a bell among them.
    std::string picture(int seed, int length = picture_file_bytes)
    {
        std::string bytes;
        for (int i = 0; i < pc_cells; i++) {
            // Character and attribute both shift with seed; with seed 1, cell 300 gets character
            // 45 and attribute (42 * 37 + 1) % 256 = 19.
            bytes += static_cast<char>((i + seed) % 256);
            bytes += static_cast<char>((i / 7 * 37 + seed) % 256);
        }
        bytes += std::string("\x07\x00\x00", 3);
        // Cutting to length gives the short or trailer-less variants, for example 3999 bytes for
        // an invalid file.
        return bytes.substr(0, static_cast<size_t>(length));
    }

    // What the one-picture run writes for the picture at path with options in front of it.
    std::string converted_alone(const std::vector<std::string>& options, const std::string& path)
    {
        // Resetting before and after keeps this run's output apart from the batch run it is
        // compared with.
        ansi_output_reset(nullptr);
        std::vector<std::string> arguments{"vestroke"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(path);
        EXPECT_EQ(run(arguments), 0);
        const std::string bytes = written();
        ansi_output_reset(nullptr);
        return bytes;
    }

    struct BatchRun {
        int status;
        std::string messages;
        std::string output;  // what the run left for standard output
    };

    BatchRun batch(const std::vector<std::string>& arguments)
    {
        testing::internal::CaptureStderr();
        const int status = run(arguments);
        const std::string messages = testing::internal::GetCapturedStderr();
        // output holds whatever the run left for standard output; a batch run must leave nothing
        // there.
        return BatchRun{status, messages, written()};
    }

    static std::string file_text(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        // A missing file reads as an empty string, which then fails to match the expected
        // conversion.
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(VestrokeBatchTest, EachPictureIsWhatTheOnePictureRunWrites)
{
    const std::string first = write_picture_file("first.8d", picture(1));
    // A double extension and no trailing bytes: only the last extension should be dropped from the
    // output name.
    const std::string second = write_picture_file("second.pic.8d", picture(2, picture_cells_bytes));
    struct Case {
        std::vector<std::string> options;
        const char* extension;
    };
    std::vector<Case> cases;
    // Every form that writes a picture's file, as it is and with the options it takes.
    for (const FormOption& form : form_options) {
        // Forms without an extension write no picture file and have nothing to compare.
        if (!form.extension) continue;
        // The form with no option is the default one, so the batch is run with no form option at
        // all.
        cases.push_back({form.option ? std::vector<std::string>{form.option} : std::vector<std::string>{},
                         form.extension});
    }
    cases.push_back({{"--sauce", "--author", "Ann"}, ".ans"});
    cases.push_back({{"--utf8", "--ice"}, ".txt"});
    cases.push_back({{"--png", "--ice"}, ".png"});
    cases.push_back({{"--bin", "--ice", "--sauce", "--group", "Tess"}, ".bin"});
    cases.push_back({{"--xbin", "--ice"}, ".xb"});
    cases.push_back({{"--xbin", "--sauce"}, ".xb"});
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.options));
        std::vector<std::string> arguments{"vestroke"};
        arguments.insert(arguments.end(), test.options.begin(), test.options.end());
        // The folder follows out_dir_option, and the pictures come after it.
        for (const std::string& argument : {std::string(out_dir_option), folder, first, second})
            arguments.push_back(argument);
        const BatchRun result = batch(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.messages, "");
        EXPECT_EQ(result.output, "") << "nothing for standard output";
        // The output file is named vestroke_ plus the picture's name without its last extension
        // plus the form's extension.
        EXPECT_EQ(file_text(folder + "/vestroke_first" + test.extension),
                  converted_alone(test.options, first));
        EXPECT_EQ(file_text(folder + "/vestroke_second.pic" + test.extension),
                  converted_alone(test.options, second));
    }
}

TEST_F(VestrokeBatchTest, AFailedPictureIsNamedAndTheOthersGoOn)
{
    const std::string good = write_picture_file("good.8d", picture(3));
    const std::string short_file = write_picture_file("short.8d", picture(3, 3999));
    // The name contains a space and is never created, so opening it fails.
    const std::string missing = ::testing::TempDir() + "vestroke_no such picture.8d";
    // A folder where the converted picture's file would go: it cannot be written.
    const std::string blocked = write_picture_file("blocked.8d", picture(4));
    // The output path is taken by a directory, so creating the file fails with "Not a regular
    // file".
    std::filesystem::create_directory(folder + "/vestroke_blocked.txt");

    const BatchRun result =
        batch({"vestroke", "--utf8", "--out-dir", folder, missing, short_file, good, blocked});
    // Status is 1 as soon as any picture fails, yet the good picture is still converted; the
    // messages appear in argument order.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messages, "vestroke: Can't open file \"" + missing + "\": No such file or directory\n" +
                                   "vestroke: Invalid picture file \"" + short_file +
                                   "\": a picture file is 4000 or 4003 bytes long\n" +
                                   "vestroke: Can't create file \"" + folder +
                                   "/vestroke_blocked.txt\": Not a regular file\n");
    EXPECT_EQ(file_text(folder + "/vestroke_good.txt"), converted_alone({"--utf8"}, good));
    // An invalid picture leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder + "/vestroke_short.txt"));
    // The blocking directory is left as it was, not replaced.
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/vestroke_blocked.txt"));
}

TEST_F(VestrokeBatchTest, TheFileTakesThePicturesNameWithoutFolderAndExtension)
{
    const std::string inner = folder + "/in";
    std::filesystem::create_directory(inner);
    const std::string out = folder + "/out";
    std::filesystem::create_directory(out);
    // Only the last extension is replaced; a name with none, or one whose only dot comes first,
    // keeps its whole name.
    const std::pair<const char*, const char*> cases[] = {
        {"demo.8d", "demo.ans"},
        {"archive.tar.8d", "archive.tar.ans"},
        {"plain", "plain.ans"},
        {".hidden", ".hidden.ans"},
    };
    std::vector<std::string> arguments{"vestroke", "--out-dir", out};
    for (auto [name, written_as] : cases) {
        std::ofstream(inner + "/" + name, std::ios::binary) << picture(5);
        arguments.push_back(inner + "/" + name);
    }
    EXPECT_EQ(batch(arguments).status, 0);
    for (auto [name, written_as] : cases)
        EXPECT_TRUE(std::filesystem::exists(out + "/" + written_as)) << name;
}

TEST_F(VestrokeBatchTest, AMissingFolderOrPictureStopsTheRunAtOnce)
{
    const std::string good = write_picture_file("alone.8d", picture(6));
    const std::string not_folder = good;
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Cases in order: no folder after --out-dir, a folder but no picture, a folder that does not
    // exist, and a plain file given as the folder.
    const Case cases[] = {
        {{"vestroke", "--out-dir"},
         "vestroke: No folder named after \"--out-dir\"\n" + std::string(vestroke_synopsis)},
        {{"vestroke", "--png", "--out-dir", folder},
         "vestroke: No picture file named after \"" + folder + "\"\n" + std::string(vestroke_synopsis)},
        {{"vestroke", "--out-dir", folder + "/none", good},
         "vestroke: No folder \"" + folder + "/none\": No such file or directory\n"},
        {{"vestroke", "--out-dir", not_folder, good},
         "vestroke: No folder \"" + not_folder + "\": Not a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        ansi_output_reset(nullptr);
        const BatchRun result = batch(c.arguments);
        EXPECT_EQ(result.status, 1);
        // Messages and output are joined, so the check holds whichever stream carries the
        // synopsis.
        EXPECT_EQ(result.messages + result.output, c.message);
    }
    // No refused run may write anything into the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(VestrokeBatchTest, OnlyAnOptionInFrontOfThePicturesAsksForAFolder)
{
    struct Case {
        std::vector<std::string> arguments;
        bool batch;
        const char* folder;
        int pictures;
    };
    // --out-dir asks for a batch only when it comes before the pictures, even if form options
    // follow it; after a picture, it is parsed as a one-picture run.
    Case cases[] = {
        {{"vestroke", "--out-dir", "d", "a.8d"}, true, "d", 1},
        {{"vestroke", "--utf8", "--out-dir", "d", "a.8d", "b.8d"}, true, "d", 2},
        {{"vestroke", "--out-dir", "d", "--xbin", "--ice", "a.8d"}, true, "d", 1},
        {{"vestroke", "--png", "--out-dir"}, true, nullptr, 0},
        // The one-picture forms stay as they were: a picture may be named so.
        {{"vestroke", "a.8d", "--out-dir", "d"}, false, nullptr, 0},
        {{"vestroke", "--utf8", "a.8d", "--out-dir"}, false, nullptr, 0},
        {{"vestroke"}, false, nullptr, 0},
    };
    for (Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.arguments));
        std::vector<char*> argv = argv_of(test.arguments);
        VestrokeOptions options;
        ASSERT_TRUE(
            parse_vestroke_options(static_cast<int>(test.arguments.size()), argv.data(), options, false));
        EXPECT_EQ(options.batch, test.batch);
        EXPECT_STREQ(options.out_dir, test.folder);
        // picture_count counts the names after the folder, and stays 0 when there is no batch.
        EXPECT_EQ(options.picture_count, test.pictures);
    }
}

}  // namespace
