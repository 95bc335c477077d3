// Prompt-line input: answers with echo and Backspace, the 255-character limit, the percent
// expansion, answers from a journal, and the message and box routines of the prompt area.
#include <cstdio>
#include <cstring>
#include <string>

#include "session/key_source.h"
#include "session/prompt_input.h"
#include "tests/editor_harness.h"

namespace {

class PromptInputTest : public EditorTest {
protected:
    // The question sits at row 2 from column 2 in colour 15 on 1, so echoed keys land after it
    // with attribute 0x1F.
    void SetUp() override
    {
        EditorTest::SetUp();
        set_colours(15, 1, 0);
        set_cursor(2, 2);
        put_string("Question ==>");
    }

    // Queues the keys and reads one answer into a zeroed buffer of answer_size bytes.
    std::string answer_of(const std::string& keys)
    {
        type_text(keys);
        char answer[answer_size] = {};
        read_answer(answer);
        return answer;
    }

    // Plays journal back in this mode and reads one answer from it.
    std::string answer_from_journal(const std::string& bytes, bool quiet)
    {
        write_file("pic.8j", bytes);
        std::snprintf(key_source.journal_name, sizeof key_source.journal_name, "pic.8j");
        key_source.journal = std::fopen(key_source.journal_name, "rb");
        key_source.journal_length = static_cast<uint32_t>(bytes.size());
        // With recording off, read_answer takes its keys from the journal instead of the typed
        // queue.
        key_source.recording = false;
        key_source.quiet_playback = quiet;
        char answer[answer_size] = {};
        read_answer(answer);
        return answer;
    }
};

struct AnswerCase {
    const char* keys;
    const char* answer;
};

// In these cases a digit after % names a string variable and a letter names a number variable, so
// "%5x" gives "x" and "%%a" gives "%0". A % before nothing stays as typed, a newline ends the
// answer like Enter, and Escape and Ctrl-C are kept as characters.
constexpr AnswerCase answer_cases[] = {
    {"5\b7\r", "7"},
    {"\b\r", ""},
    {"\r", ""},
    {"ab\n", "ab"},
    {"a%b\r", "a0"},
    {"a%Z\r", "a0"},
    {"50%\r", "50%"},
    {"%5x\r", "x"},
    {"%%\r", "%%"},
    {"%%a\r", "%0"},
    {"x\x1by\x03\r", "x\x1by\x03"},
    {"abc\b\b\bd\r", "d"},
};

class AnswerTest : public PromptInputTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, KeysGiveTheAnswer)
{
    const AnswerCase& c = GetParam();
    EXPECT_EQ(answer_of(c.keys), c.answer) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, AnswerTest, ::testing::ValuesIn(answer_cases));

TEST_F(PromptInputTest, BackspaceBlanksTheEchoedCharacter)
{
    answer_of("5\b7\r");
    // The 5 was echoed at column 15, blanked by Backspace, and replaced by the 7, which leaves the
    // cursor at column 16.
    EXPECT_EQ(row_text(2, 1, 16), " Question ==> 7 ");
    EXPECT_EQ(cell_attr(2, 15), 0x1F);
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(column, 16);
}

TEST_F(PromptInputTest, BackspaceFirstLeavesTheScreenAlone)
{
    const std::string before = row_text(2);
    EXPECT_EQ(answer_of("\b\b\r"), "");
    EXPECT_EQ(row_text(2), before);
}

TEST_F(PromptInputTest, TheAnswerEndsWithThe255thCharacter)
{
    // The 255th character ends the answer without Enter, so "bc" stays queued.
    type_text(std::string(255, 'a'));
    type_text("bc");
    char answer[answer_size] = {};
    read_answer(answer);
    EXPECT_EQ(std::string(answer), std::string(255, 'a'));
    EXPECT_EQ(next_key(), 'b');  // the 256th key was left for the next reader
}

TEST_F(PromptInputTest, ExpansionNeverGrowsPastTheLimit)
{
    // String variable 0 holds 80 x's. After 250 typed characters only 5 of them fit, and the
    // second %0 adds nothing.
    std::memset(string_vars[0], 'x', 80);
    string_vars[0][80] = '\0';
    type_text(std::string(250, 'a'));
    const std::string answer = answer_of("%0%0\r");
    EXPECT_EQ(answer.size(), 255u);
    EXPECT_EQ(answer, std::string(250, 'a') + std::string(5, 'x'));
}

TEST_F(PromptInputTest, ExpansionOfVariables)
{
    std::strcpy(string_vars[3], "%a-");
    number_vars[0] = -42;
    number_vars[25] = 2147483647;
    // The string is scanned again after it is put in; a number is not.
    EXPECT_EQ(answer_of("[%3%z]\r"), "[-42-2147483647]");
    // After the reset, string 3 is empty and number 0 is zero, so "%3%a" gives "0".
    prompt_variables_reset();
    EXPECT_EQ(answer_of("%3%a\r"), "0");
}

TEST_F(PromptInputTest, StatusReportInTheMiddleKeepsWhatWasTyped)
{
    type_text("1");
    // F2 shows a status report in the middle of the answer; the "1" typed before it survives.
    type_extended(scan_f2);
    type_text(" ");  // dismisses the report
    EXPECT_EQ(answer_of("2\r"), "12");
}

TEST_F(PromptInputTest, OtherExtendedKeysAreIgnored)
{
    type_text("a");
    for (uint8_t scan : {scan_up, scan_left, scan_insert, scan_delete, scan_a}) type_extended(scan);
    EXPECT_EQ(answer_of("b\r"), "ab");
}

TEST_F(PromptInputTest, PlaybackGivesTheSameAnswerWithEcho)
{
    // The Z after Enter stays unread in the journal.
    EXPECT_EQ(answer_from_journal("5\b7\rZ", false), "7");
    EXPECT_EQ(row_text(2, 1, 16), " Question ==> 7 ");
}

TEST_F(PromptInputTest, QuietPlaybackWritesNothing)
{
    set_cursor(2, 14);
    const std::string before = row_text(2);
    // In quiet playback the Up key is dropped and Backspace still removes the b, yet nothing on
    // rows 1 and 2 changes.
    EXPECT_EQ(answer_from_journal(std::string("ab") + extended_key(scan_up) + "\b\rZ", true), "a");
    EXPECT_EQ(row_text(2), before);
    EXPECT_EQ(row_text(1), std::string(80, ' '));
}

TEST_F(PromptInputTest, AppendEndsTheAnswerWithTheJournalsLastByte)
{
    // The journal ends without Enter; answering A to the question appends. The answer closes at
    // the last byte, and recording resumes into the same file.
    type_when_waiting("A");  // the end-of-journal question
    EXPECT_EQ(answer_from_journal("xy", false), "xy");
    EXPECT_TRUE(key_source.recording);
    type_text("q");
    EXPECT_EQ(next_key(), 'q');
    // The journal is a buffered FILE*, so it is flushed before the file is read.
    std::fflush(key_source.journal);
    EXPECT_EQ(read_file("pic.8j"), "xyq");
}

TEST(RemoveSpaces, LeavesNoSpace)
{
    char text[] = " 1 2 ";
    remove_spaces(text);
    EXPECT_STREQ(text, "12");
    char none[] = "   ";
    remove_spaces(none);
    EXPECT_STREQ(none, "");
}

class FlashMessageTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Each cell of row 1 gets the attribute equal to its column, so the restore can be checked
        // cell by cell.
        for (int c = 1; c <= 80; c++) {
            set_cursor(1, c);
            write_char_attr(static_cast<uint8_t>('A' + c % 26), static_cast<uint8_t>(c));
        }
        set_colours(3, 2, 6);
        set_cursor(9, 17);
    }
};

std::string row_during_flash;

TEST_F(FlashMessageTest, ShowsForTheSecondsAndPutsRowOneBack)
{
    row_during_flash.clear();
    // Keeps only the first row-1 text seen at a showing, which is the message itself.
    pc_binding.present = [](bool) {
        if (row_during_flash.empty()) row_during_flash = row_text(1, 1, 5);
    };
    const std::string before = row_text(1);
    const uint64_t start = pc.now_us;
    flash_message("Hello", 2);
    EXPECT_EQ(row_during_flash, "Hello");
    // Two seconds are asked for; the check allows from one second up to just over two.
    EXPECT_GE(pc.now_us - start, 1000000u);
    EXPECT_LT(pc.now_us - start, 2100000u);
    EXPECT_EQ(row_text(1), before);
    for (int c = 1; c <= 80; c++) EXPECT_EQ(cell_attr(1, c), c) << c;
    EXPECT_EQ(colours.foreground, 3);
    EXPECT_EQ(colours.background, 2);
    EXPECT_EQ(colours.border, 6);
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(column, 17);
    EXPECT_EQ(pc.cursor.start_line, 6);
}

TEST_F(FlashMessageTest, DoesNothingInPlayback)
{
    // With recording off the program counts as playing back, and flash_message neither waits nor
    // draws.
    key_source.recording = false;
    const std::string before = row_text(1);
    const uint64_t start = pc.now_us;
    flash_message("Hello", 2);
    EXPECT_EQ(pc.now_us, start);
    EXPECT_EQ(row_text(1), before);
}

TEST_F(FlashMessageTest, PromptBoxDrawsTheQuestionStyle)
{
    select_line_style(1);
    // The box covers rows 1 to 4. It draws a double-line frame (201 and 188 are the code page 437
    // corners) in 0x0A, with a background of 1 inside. It leaves the colours at 15 on 1 with the
    // border unchanged and row 5 untouched.
    prompt_box(4);
    EXPECT_EQ(cell_char(1, 1), 201);
    EXPECT_EQ(cell_attr(1, 1), 0x0A);
    EXPECT_EQ(cell_char(4, 80), 188);
    EXPECT_EQ(cell_char(2, 2), ' ');
    EXPECT_EQ(cell_attr(3, 79) >> 4, 1);
    EXPECT_EQ(colours.foreground, 15);
    EXPECT_EQ(colours.background, 1);
    EXPECT_EQ(colours.border, 6);
    EXPECT_EQ(row_text(5, 1, 3), "   ");
}

}  // namespace
