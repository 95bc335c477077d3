// tessed --help, -h and --version, --speed, "--" and unknown options; every other first
// argument is left to start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "editor/program_info.h"
#include "pc/pc.h"
#include "session/key_source.h"
#include "tests/harness.h"

namespace {

struct InfoRun {
    bool handled;
    std::string output;
};

// Takes the arguments by value so it can put "tessed" in front as argv[0]. It builds the char*
// array with argv_of and returns whether print_program_info took the line, together with
// everything it wrote to stdout.
InfoRun run_tessed(std::vector<std::string> args)
{
    args.insert(args.begin(), "tessed");
    std::vector<char*> argv = argv_of(args);
    testing::internal::CaptureStdout();
    const bool handled = print_program_info(static_cast<int>(args.size()), argv.data());
    return InfoRun{handled, testing::internal::GetCapturedStdout()};
}

// The version in the project line of the top CMakeLists.txt.
std::string project_version()
{
    // If the file cannot be opened the stream reads as empty, the search fails and "" comes back,
    // which the version test turns into a failed assertion rather than a comparison with an empty
    // version.
    std::ifstream file(std::string(SOURCE_DIR) + "/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch match;
    // The capture takes only the run of digits and dots after "project(tessed VERSION ", so
    // anything that follows on the project line is not part of the version.
    if (!std::regex_search(text, match, std::regex(R"(project\(tessed VERSION ([0-9.]+))"))) return "";
    return match[1];
}

TEST(ProgramInfo, HelpPrintsTheUsageText)
{
    const InfoRun help = run_tessed({"--help"});
    EXPECT_TRUE(help.handled);
    // Each part only has to appear somewhere in the help text; their order and layout are not
    // checked.
    const char* const parts[] = {"tessed [--speed N] NAME [/P | /N]",
                                 "--speed N",
                                 "/P",
                                 "/N",
                                 "NAME.8d",
                                 "NAME.8j",
                                 "NAME.8db",
                                 "helpscrn",
                                 "F1 for help",
                                 "Alt-0  stand for F1 .. F9, F10",
                                 "Shift + arrows",
                                 "man tessed"};
    for (const char* part : parts) EXPECT_NE(help.output.find(part), std::string::npos) << part;
    EXPECT_EQ(help.output.back(), '\n');

    // A name after -h does not stop the help, and the text must match the --help text exactly.
    const InfoRun short_form = run_tessed({"-h", "pic"});
    EXPECT_TRUE(short_form.handled);
    EXPECT_EQ(short_form.output, help.output);
}

TEST(ProgramInfo, VersionPrintsTheProjectVersion)
{
    const std::string version = project_version();
    ASSERT_FALSE(version.empty());
    const InfoRun run_version = run_tessed({"--version"});
    EXPECT_TRUE(run_version.handled);
    EXPECT_EQ(run_version.output, "tessed " + version + "\n");
}

TEST(ProgramInfo, EveryOtherArgumentIsLeftToStartUp)
{
    // Only an exact first argument is recognised. "pic --help" is left alone because --help is not
    // first, and "--helpme", "-H", "-" and an empty argument match nothing.
    const std::vector<std::vector<std::string>> command_lines = {
        {}, {"pic"}, {"pic", "--help"}, {"--helpme"}, {"-H"}, {"-"}, {"/P"}, {""},
    };
    for (const std::vector<std::string>& args : command_lines) {
        const InfoRun other = run_tessed(args);
        EXPECT_FALSE(other.handled) << (args.empty() ? "(none)" : args[0]);
        EXPECT_EQ(other.output, "");
    }
}

TEST(ProgramInfo, SpeedOptionSetsThePaceAndLeavesTheRestOfTheCommandLine)
{
    // The rest field is the command line left after "tessed" once the option is taken out. When
    // taken is false the option is refused, and the rest is not checked.
    const struct {
        std::vector<std::string> args;
        bool taken;
        uint32_t pace;
        std::vector<std::string> rest;
    } cases[] = {
        {{"pic", "/P"}, true, default_pace, {"pic", "/P"}},
        {{"--speed", "10", "pic", "/P"}, true, 10, {"pic", "/P"}},
        {{"pic", "/P", "--speed", "0"}, true, 0, {"pic", "/P"}},
        {{"pic", "--speed", "12800", "/P"}, true, 12800, {"pic", "/P"}},
        {{"--speed", "12801", "pic", "/P"}, false, default_pace, {}},
        {{"--speed", "99999999999", "pic"}, false, default_pace, {}},
        {{"--speed", "fast", "pic", "/P"}, false, default_pace, {}},
        {{"--speed", "-5", "pic", "/P"}, false, default_pace, {}},
        {{"pic", "/P", "--speed"}, false, default_pace, {}},
        {{"--speed", "", "pic"}, false, default_pace, {}},
        {{"--", "--speed", "10"}, true, default_pace, {"--", "--speed", "10"}},
    };
    // Each case is copied because "tessed" is inserted into its arguments.
    for (auto c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        // playback_pace is global, so it is reset before each case. That lets a refused case be
        // checked to leave default_pace, and the reset after the loop keeps later tests at the
        // default.
        key_source.playback_pace = default_pace;
        c.args.insert(c.args.begin(), "tessed");
        std::vector<char*> argv = argv_of(c.args);
        int argc = static_cast<int>(c.args.size());
        testing::internal::CaptureStderr();
        const bool taken = take_speed_option(argc, argv.data());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(key_source.playback_pace, c.pace);
        // The cases show that the pace 12800 is accepted and 12801 refused, as are a number too
        // big, a word, a negative number, a missing value and an empty one. A message on stderr
        // appears exactly when the option is refused.
        EXPECT_EQ(message.empty(), c.taken) << message;
        if (!taken) continue;
        // When taken, the option and its value are cut out and argc drops by two. For example,
        // tessed --speed 10 pic /P goes from argc 5 to 3, leaving argv[1] "pic" and argv[2] "/P".
        ASSERT_EQ(argc, static_cast<int>(c.rest.size()) + 1);
        for (int i = 0; i < argc - 1; i++) EXPECT_EQ(argv[i + 1], c.rest[i]);
        // The shortened list must still end with a null pointer at the new argc.
        EXPECT_EQ(argv[argc], nullptr);
    }
    key_source.playback_pace = default_pace;
}

TEST(ProgramInfo, ReplayToOptionNamesTheFilmAndLeavesTheRestOfTheCommandLine)
{
    struct Case {
        std::vector<std::string> args;
        bool taken;
        const char* film;  // nullptr: none
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"pic"}, true, nullptr, {"pic"}},
        {{"--replay-to", "pic.gif", "pic"}, true, "pic.gif", {"pic"}},
        {{"pic", "--replay-to", "a.cast"}, true, "a.cast", {"pic"}},
        {{"pic", "--replay-to"}, false, nullptr, {}},
        {{"--replay-to", "", "pic"}, false, nullptr, {}},
        {{"--", "--replay-to", "x"}, true, nullptr, {"--", "--replay-to", "x"}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        c.args.insert(c.args.begin(), "tessed");
        std::vector<char*> argv = argv_of(c.args);
        int argc = static_cast<int>(c.args.size());
        // film starts as a non-null marker so the test can see take_replay_option set it to
        // nullptr when no --replay-to is given.
        const char* film = "unset";
        testing::internal::CaptureStderr();
        const bool taken = take_replay_option(argc, argv.data(), film);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(message.empty(), c.taken) << message;
        if (!taken) continue;
        if (c.film)
            EXPECT_STREQ(film, c.film);
        else
            EXPECT_EQ(film, nullptr);
        ASSERT_EQ(argc, static_cast<int>(c.rest.size()) + 1);
        for (int i = 0; i < argc - 1; i++) EXPECT_EQ(argv[i + 1], c.rest[i]);
        EXPECT_EQ(argv[argc], nullptr);
    }
}

// "--" ends the options: it is taken out, and the name after it may read like an option.
TEST(ProgramInfo, DoubleDashEndsTheOptions)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> after;
    };
    // Only a leading "--" is taken out. "pic --" keeps it, and "-- --" loses just the first.
    const Case cases[] = {
        {{"--", "--help"}, {"--help"}},
        {{"--", "-h", "/P"}, {"-h", "/P"}},
        {{"--"}, {}},
        {{"pic", "--"}, {"pic", "--"}},
        {{"--", "--"}, {"--"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "tessed");
        std::vector<char*> argv = argv_of(args);
        int argc = static_cast<int>(args.size());
        // After a leading "--" even "--help" is not handled as an option.
        EXPECT_FALSE(run_tessed(c.args).handled) << c.args[0];
        end_options(argc, argv.data());
        ASSERT_EQ(argc, static_cast<int>(c.after.size()) + 1) << c.args[0];
        for (int i = 1; i < argc; i++) EXPECT_EQ(argv[i], c.after[i - 1]);
        EXPECT_EQ(argv[argc], nullptr);
    }
}

// A first argument that reads like an option but is none of tessed's is refused before any
// file is touched; after "--", or later on the line, it is left alone.
TEST(ProgramInfo, AnUnknownOptionIsRefused)
{
    // The bool is whether known_option_only accepts the line: a first argument starting with a
    // dash that is not an option is refused, while "-" alone, later arguments and names after "--"
    // pass.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"--spede", "100", "demo", "/P"}, false},
        {{"-x"}, false},
        {{"--helpme"}, false},
        {{"--", "--spede"}, true},
        {{"demo", "-x"}, true},
        {{"-"}, true},
        {{"demo", "/P"}, true},
        {{}, true},
    };
    for (auto [args, known] : cases) {
        SCOPED_TRACE(args.empty() ? "no argument" : args[0]);
        args.insert(args.begin(), "tessed");
        std::vector<char*> argv = argv_of(args);
        testing::internal::CaptureStderr();
        EXPECT_EQ(known_option_only(static_cast<int>(args.size()), argv.data()), known);
        const std::string message = testing::internal::GetCapturedStderr();
        if (known) {
            EXPECT_EQ(message, "");
        } else {
            // rfind at position 0 is a starts-with test, since the usage text follows the first
            // line.
            EXPECT_EQ(
                message.rfind("tessed: unknown option " + args[1] + " (a picture named so follows --)\n", 0),
                0u);
            EXPECT_NE(message.find("Usage: tessed"), std::string::npos);
        }
    }
}

}  // namespace
