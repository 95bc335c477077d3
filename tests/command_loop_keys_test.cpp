// The command loop's key table beyond typing: F9's line-style prompt and the keys that reach
// the help screens, the status report and the Alt-key dispatcher.
#include <string>

#include "editor/command_loop.h"
#include "screen/frames.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

class LineStyleTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        select_line_style(1);
        set_colours(3, 0, 5);
        set_cursor(12, 34);
        set_cursor(1, 1);
        put_string("picture");
        set_cursor(12, 34);
    }

    static void expect_untouched()
    {
        EXPECT_EQ(row_text(1, 1, 7), "picture");
        EXPECT_EQ(row_text(2), std::string(80, ' '));
        EXPECT_EQ(colours.foreground, 3);
        EXPECT_EQ(colours.border, 5);
        int row = 0;
        int column = 0;
        get_cursor(row, column);
        EXPECT_EQ(row, 12);
        EXPECT_EQ(column, 34);
    }
};

struct StyleCase {
    const char* answer;
    int want_double;
};

constexpr StyleCase style_cases[] = {
    {"1\r", 0}, {"2\r", 1}, {" 1 \r", 0}, {"12\r", 0}, {"\r", 1},
};

class LineStyleAnswerTest : public LineStyleTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LineStyleAnswerTest, SelectsByTheFirstCharacter)
{
    const StyleCase& c = GetParam();
    type_extended(scan_f9);
    type_text(c.answer);
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(double_line, c.want_double) << c.answer;
    EXPECT_EQ(bell_count(), 0);
    expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(Answers, LineStyleAnswerTest, ::testing::ValuesIn(style_cases));

std::string flashed_row;

TEST_F(LineStyleTest, AWrongAnswerBeepsFlashesAndAsksAgain)
{
    flashed_row.clear();
    // The flash waits on the clock, which shows the display at every tick.
    pc_binding.present = [](bool) {
        const std::string row = row_text(1);
        if (row.find("please") != std::string::npos) flashed_row = row;
    };
    type_extended(scan_f9);
    type_text("3\r1\r");
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(flashed_row.substr(0, 24), "Enter \"1\" or \"2\" please.");
    EXPECT_EQ(bell_count(), 1);
    EXPECT_EQ(double_line, 0);
    expect_untouched();
}

TEST_F(LineStyleTest, ThePromptIsShownWhileTheAnswerIsTyped)
{
    type_extended(scan_f9);
    type_text("2");
    std::string prompt_row;
    uint8_t prompt_attribute = 0;
    type_when_waiting("\r", [&] {
        prompt_row = row_text(2);
        prompt_attribute = cell_attr(2, 2);
    });
    EXPECT_EQ(run_command_loop(), -1);
    EXPECT_EQ(prompt_row.substr(1, 32), "Enter 1 or 2 line Box mode ==> 2");
    EXPECT_EQ(prompt_attribute, 0x1F);
    expect_untouched();
}

TEST_F(LineStyleTest, QuietPlaybackDrawsNothing)
{
    write_file("pic.8j", std::string("\0C3\r1\rx", 7));
    key_source.journal = std::fopen("pic.8j", "rb");
    key_source.journal_length = 7;
    key_source.recording = false;
    key_source.quiet_playback = true;
    EXPECT_EQ(run_command_loop(), 0);  // the end of a quiet playback ends the program
    EXPECT_EQ(double_line, 0);
    EXPECT_EQ(bell_count(), 0);
}

struct RoutedCase {
    const char* name;
    uint8_t scan;
};

// Each of these shows a screen that the next key dismisses; the key after that is typed into
// the picture again, so the loop handed the first key over and got control back.
constexpr RoutedCase routed_cases[] = {
    {"F1", scan_f1}, {"F2", scan_f2}, {"F3", scan_f3}, {"F5", scan_f5}, {"F10", scan_f10},
};

class RoutedKeyTest : public EditorTest, public ::testing::WithParamInterface<RoutedCase> {};

TEST_P(RoutedKeyTest, ReturnsToTheLoopWithTheScreenAsItWas)
{
    const RoutedCase& c = GetParam();
    set_cursor(5, 5);
    put_string("keep");
    set_cursor(9, 9);
    type_extended(c.scan);
    type_text(" ");  // dismisses the screen
    type_text("z");  // typed afterwards, in the picture
    EXPECT_EQ(run_command_loop(), -1) << c.name;
    EXPECT_EQ(row_text(5, 5, 8), "keep") << c.name;
    EXPECT_EQ(cell_char(9, 9), 'z') << c.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, RoutedKeyTest, ::testing::ValuesIn(routed_cases));

}  // namespace
