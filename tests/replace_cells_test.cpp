// Alt-B, Alt-G and Alt-J: the attribute answers' number rule, the confirmation keys of the
// character questions, the refusal of extended keys, the box, cancelling, and quiet playback.
#include <string>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/command_harness.h"

using namespace std::string_literals;

namespace {

using ReplaceCellsTest = CommandTest;

TEST_F(ReplaceCellsTest, AttributeAnswersAreTheLowByteOfTheirNumber)
{
    struct Case {
        const char* keys;
        uint8_t old_attribute;
        uint8_t new_attribute;
    };
    const Case cases[] = {
        {"300\r7\r", 44, 7},      // 300 modulo 256
        {"abc\r7\r", 0, 7},       // no digits: 0
        {"-1\r112\r", 255, 112},  // the sign counts
        {" 12x\r5\r", 12, 5},     // leading blanks skipped, digits up to the first other character
        {"30\rz\r", 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        restore_screen(text_picture({}));
        // Matching cells everywhere, the prompt's rows included; one cell that does not match.
        for (const auto& [row, column] : {std::pair{1, 1}, {2, 30}, {12, 40}, {25, 80}})
            show_text(row, column, "x", c.old_attribute);
        const uint8_t other = static_cast<uint8_t>(c.old_attribute + 1);
        show_text(12, 41, "y", other);
        ASSERT_TRUE(press_alt(scan_b, c.keys));
        for (const auto& [row, column] : {std::pair{1, 1}, {2, 30}, {12, 40}, {25, 80}}) {
            EXPECT_EQ(cell_attr(row, column), c.new_attribute);
            EXPECT_EQ(cell_char(row, column), 'x');
        }
        EXPECT_EQ(cell_attr(12, 41), other);
        EXPECT_EQ(cell_attr(12, 42), 0x07);
        EXPECT_EQ(cell_char(2, 2), ' ');  // the prompt is gone
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(ReplaceCellsTest, AnEmptyAttributeAnswerCancels)
{
    fill_display_with_pattern();
    set_colours(3, 4, 5);
    for (const auto& [scan, keys] :
         {std::pair{scan_b, "\r"}, {scan_b, "21\r\r"}, {scan_j, "\r"}, {scan_j, "21\r\r"}}) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(press_alt(scan, keys));
        EXPECT_TRUE(display_shows_pattern());
        EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
        EXPECT_EQ(colours.attribute, 0x43);
        EXPECT_EQ(colours.border, 5);
        EXPECT_EQ(pc.adapter.border, 5);
        EXPECT_EQ(key_source.in_alt_command, 0);
    }
}

TEST_F(ReplaceCellsTest, TheCharacterQuestionsTakeOneKeyConfirmedWithEnter)
{
    struct Case {
        std::string keys;
        uint8_t old_character;
        uint8_t new_character;
    };
    const Case cases[] = {
        {"x\ry\r", 'x', 'y'},
        {"x\by\rz\r", 'y', 'z'},                                // Backspace asks again
        {"x"s + extended_key(scan_left) + "y\rz\r", 'y', 'z'},  // so does Left
        {"xq \x1b\ry\r", 'x', 'y'},                             // other keys do nothing at the confirmation
        {"x"s + extended_key(scan_up) + extended_key(scan_f1) + "\ry\r", 'x',
         'y'},                    // nor do other extended keys
        {"x\ry\bz\r", 'x', 'z'},  // the second question asks itself again
        {"x\ry"s + extended_key(scan_left) + "z\r", 'x', 'z'},
        {"\x1b\ry\r", 27, 'y'},  // ESC is a character like any other
        {"x\r\r\r", 'x', 13},    // and so is Enter as the answer itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        restore_screen(text_picture({}));
        const std::string characters = "xyz\x1b";
        show_text(12, 1, characters, 0x1E);
        show_text(2, 3, characters, 0x1E);
        ASSERT_TRUE(press_alt(scan_g, c.keys));
        for (int row : {2, 12})
            for (size_t i = 0; i < characters.size(); i++) {
                const uint8_t was = static_cast<uint8_t>(characters[i]);
                const int column = static_cast<int>(i) + (row == 2 ? 3 : 1);
                EXPECT_EQ(cell_char(row, column), was == c.old_character ? c.new_character : was);
                EXPECT_EQ(cell_attr(row, column), 0x1E);
            }
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(ReplaceCellsTest, AnExtendedKeyAtACharacterQuestionIsRefusedForTwoSeconds)
{
    static std::string shown;
    shown.clear();
    pc_binding.sleep_until_us = [](uint64_t when) {
        const std::string now = row_text(2, 2, 18) + "/" + std::to_string(cell_attr(2, 3)) + ";";
        if (shown.size() < now.size() || shown.compare(shown.size() - now.size(), now.size(), now) != 0)
            shown += now;
        pc.now_us = std::max(pc.now_us, when);
    };
    show_text(5, 5, "abc");
    // F1 at the first question asks it again; F2 at the second asks the second again.
    ASSERT_TRUE(press_alt(scan_g, extended_key(scan_f1) + "b\r" + extended_key(scan_f2) + "q\r"));
    EXPECT_EQ(row_text(5, 5, 7), "aqc");
    EXPECT_EQ(bell_count(), 2);
    EXPECT_GE(pc.now_us, 4'000'000u);
    EXPECT_LT(pc.now_us, 7'000'000u);
    // Through every moment of both waits the message stood in the prompt, red on black.
    EXPECT_EQ(shown, "invalid character/4;");
    EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
}

TEST_F(ReplaceCellsTest, PromptsAskInTurn)
{
    struct Case {
        uint8_t scan;
        std::string keys;
        const char* question;
        int right_column;
    };
    const Case cases[] = {
        {scan_b, "", "Enter attribute to change ===>", 40},
        {scan_b, "5\r", "Enter new attribute ===>", 40},
        {scan_g, "", "Enter character to replace ===> ", 45},
        {scan_g, "x\r", "Enter character to replace with ===> ", 45},
        {scan_j, "5\r", "Enter new attribute ===>", 40},
        {scan_j, "5\r6\r", "Enter character to replace ===> ", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        restore_screen(text_picture({}));
        select_line_style(1);
        set_colours(7, 0, 0);
        set_cursor(12, 40);
        EXPECT_FALSE(press_alt(c.scan, c.keys));
        const std::string question = c.question;
        EXPECT_EQ(row_text(2, 2, 1 + static_cast<int>(question.size())), question);
        EXPECT_EQ(cell_char(3, c.right_column), frame_chars.lower_right[0]);
        EXPECT_EQ(cell_attr(1, 1), 0x0A);
        EXPECT_EQ(cell_attr(2, 2), 0x1F);
    }
    // The typed character is echoed after the question, waiting for Enter.
    EXPECT_FALSE(press_alt(scan_g, "x"));
    EXPECT_EQ(row_text(2, 34, 34), "x");
}

TEST_F(ReplaceCellsTest, AltJChangesOnlyTheCellsMatchingBoth)
{
    show_text(10, 1, "A", 0x07);
    show_text(10, 2, "A", 0x70);
    show_text(10, 3, "B", 0x07);
    ASSERT_TRUE(press_alt(scan_j, "7\r79\rA\rZ\r"));
    EXPECT_EQ(row_text(10, 1, 3), "ZAB");
    EXPECT_EQ(cell_attr(10, 1), 79);
    EXPECT_EQ(cell_attr(10, 2), 0x70);
    EXPECT_EQ(cell_attr(10, 3), 0x07);
    EXPECT_EQ(cell_attr(10, 4), 0x07);
}

TEST_F(ReplaceCellsTest, OnlyTheBoxChanges)
{
    struct Case {
        uint8_t scan;
        std::string keys;
        const char* inside;  // the cell inside the box afterwards: character, attribute
        uint8_t inside_attribute;
    };
    const Case cases[] = {
        {scan_b, "44\r7\r", "x", 7},
        {scan_g, "x\ry\r", "y", 44},
        {scan_j, "44\r7\rx\ry\r", "y", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        restore_screen(text_picture({}));
        box = BoxRegion{true, 5, 10, 8, 20};
        // Inside at the four corners of the box; outside just beyond each side.
        for (const auto& [row, column] : {std::pair{5, 10}, {8, 20}, {5, 20}, {8, 10}})
            show_text(row, column, "x", 44);
        for (const auto& [row, column] : {std::pair{4, 10}, {9, 20}, {6, 9}, {7, 21}, {1, 1}})
            show_text(row, column, "x", 44);
        ASSERT_TRUE(press_alt(c.scan, c.keys));
        for (const auto& [row, column] : {std::pair{5, 10}, {8, 20}, {5, 20}, {8, 10}}) {
            EXPECT_EQ(row_text(row, column, column), c.inside);
            EXPECT_EQ(cell_attr(row, column), c.inside_attribute);
        }
        for (const auto& [row, column] : {std::pair{4, 10}, {9, 20}, {6, 9}, {7, 21}, {1, 1}}) {
            EXPECT_EQ(row_text(row, column, column), "x");
            EXPECT_EQ(cell_attr(row, column), 44);
        }
    }
}

TEST_F(ReplaceCellsTest, QuietPlaybackDrawsNothingAndWaitsForNothing)
{
    key_source.quiet_playback = true;
    fill_display_with_pattern();
    for (const auto& [scan, keys] : {std::pair{scan_b, "5"s},
                                     {scan_g, extended_key(scan_f1) + "x"},
                                     {scan_j, "5\r6\r"s + extended_key(scan_f1)}}) {
        SCOPED_TRACE(keys);
        EXPECT_FALSE(press_alt(scan, keys));
        EXPECT_TRUE(display_shows_pattern());
    }
    EXPECT_EQ(bell_count(), 0);
    EXPECT_EQ(pc.now_us, 0u);

    restore_screen(text_picture({"x"}));
    set_cursor(12, 40);
    ASSERT_TRUE(press_alt(scan_g, extended_key(scan_f1) + "x\r" + extended_key(scan_f1) + "y\r"));
    EXPECT_EQ(cell_char(1, 1), 'y');
    EXPECT_EQ(bell_count(), 0);
    EXPECT_EQ(pc.now_us, 0u);
    EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
}

}  // namespace

// Golden journals: each command typed, then replayed quietly and visibly, to the same picture.
using ReplaceCellsJournalTest = EditorTest;

TEST_F(ReplaceCellsJournalTest, AltBRecolourTheCellsTypedInOneAttribute)
{
    // Alt-C A30 (yellow on blue), "ab", Alt-B 30 -> 79.
    const std::string keys = extended_key(scan_c) + "A30\rab" + extended_key(scan_b) + "30\r79\r";
    const JournalPictures pictures = record_and_replay(keys, picture_file_of(text_picture({"", "colour"})));
    ScreenImage expected = text_picture({"ab", "colour"});
    expected.bytes[attr_offset(1, 1)] = 79;
    expected.bytes[attr_offset(1, 2)] = 79;
    EXPECT_TRUE(same_picture(expected, pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}

TEST_F(ReplaceCellsJournalTest, AltGWithARefusedKeyAndACorrectedAnswer)
{
    // Alt-G, F1 (refused), a, Backspace, n, Enter, F1 (refused), m, Enter.
    const std::string keys =
        extended_key(scan_g) + extended_key(scan_f1) + "a\bn\r" + extended_key(scan_f1) + "m\r";
    const JournalPictures pictures = record_and_replay(keys, picture_file_of(text_picture({"banana"})));
    EXPECT_TRUE(same_picture(text_picture({"bamama"}), pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}

TEST_F(ReplaceCellsJournalTest, AltJReplacesTheTypedCellOnly)
{
    // Alt-C A30, "a" over the first cell, Alt-J 30 -> 79, a -> b.
    const std::string keys = extended_key(scan_c) + "A30\ra" + extended_key(scan_j) + "30\r79\ra\rb\r";
    const JournalPictures pictures = record_and_replay(keys, picture_file_of(text_picture({"xaxa", "axa"})));
    ScreenImage expected = text_picture({"baxa", "axa"});
    expected.bytes[attr_offset(1, 1)] = 79;
    EXPECT_TRUE(same_picture(expected, pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
