// Alt-F and Alt-H: where the search starts and how far it reaches, the box, the row texts that
// grow, shrink and stop growing, and quiet playback.
#include <string>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/command_harness.h"

using namespace std::string_literals;

namespace {

using FindReplaceTest = CommandTest;

// Text to place at a row and column before a command runs.
struct Text {
    int row;
    int column;
    const char* characters;
};

TEST_F(FindReplaceTest, FindPutsTheCursorOnTheNextOccurrenceAfterIt)
{
    struct Case {
        const char* name;
        std::vector<Text> texts;
        BoxRegion box;
        std::pair<int, int> cursor;
        std::string search;
        // Besides the cursor, found is where the cursor lands.
        std::pair<int, int> found;  // {0, 0}: the bell, nothing moves
    };
    const BoxRegion screen{};
    // Fields after the flag: top row, left column, bottom row, right column; here rows 1 to 25,
    // columns 20 to 60.
    const BoxRegion columns_20_to_60{true, 1, 20, 25, 60};
    // The search starts one cell after the cursor and runs to the screen's end; text crossing a
    // row end is found, text must start inside the box's columns and rows, and the empty string
    // matches the next cell, going to the next row's first column past the box's right side.
    const Case cases[] = {
        {"the word under the cursor is skipped",
         {{5, 10, "cat"}, {5, 30, "cat"}},
         screen,
         {5, 10},
         "cat",
         {5, 30}},
        {"a later row from its first column", {{5, 3, "cat"}, {9, 1, "cat"}}, screen, {5, 10}, "cat", {9, 1}},
        {"only above the cursor's row", {{3, 5, "dog"}}, screen, {5, 1}, "dog", {0, 0}},
        {"only left of the cursor", {{5, 3, "dog"}}, screen, {5, 10}, "dog", {0, 0}},
        {"upper and lower case differ", {{7, 3, "Cat"}}, screen, {5, 10}, "cat", {0, 0}},
        {"left of the box, below the cursor", {{8, 5, "word"}}, columns_20_to_60, {5, 30}, "word", {8, 5}},
        {"starting right of the box", {{8, 61, "word"}}, columns_20_to_60, {5, 30}, "word", {0, 0}},
        {"starting in the box, running out",
         {{8, 58, "running"}},
         columns_20_to_60,
         {5, 30},
         "running",
         {8, 58}},
        {"below the box's bottom row", {{12, 5, "word"}}, {true, 1, 1, 10, 80}, {5, 30}, "word", {0, 0}},
        {"across the row end", {{9, 78, "spl"}, {10, 1, "it"}}, screen, {5, 10}, "split", {9, 78}},
        {"past the screen's last cell", {{25, 79, "xy"}}, screen, {5, 10}, "xyz", {0, 0}},
        {"the empty string: one cell on", {}, screen, {5, 10}, "", {5, 11}},
        {"the empty string at the right column", {}, columns_20_to_60, {5, 60}, "", {6, 1}},
        {"the empty string at the last cell", {}, screen, {25, 80}, "", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore_screen(text_picture({}));
        // Each case starts from a blank picture with its texts in attribute 0x1E.
        for (const Text& text : c.texts) show_text(text.row, text.column, text.characters, 0x1E);
        // Captured through a lambda so the snapshot can be const.
        const ScreenImage before = [] {
            ScreenImage image;
            save_screen(image);
            return image;
        }();
        box = c.box;
        // set_colours(3, 4, 5) makes attribute 0x43, background 4 in the high nibble and
        // foreground 3 in the low one, and border 5; both must survive the command.
        set_colours(3, 4, 5);
        set_cursor(c.cursor.first, c.cursor.second);
        const int bells = bell_count();
        // press_alt is true when the command finished with the keys given.
        ASSERT_TRUE(press_alt(scan_f, c.search + "\r"));
        const bool found = c.found.first != 0;
        EXPECT_EQ(cursor_position(), found ? c.found : c.cursor);
        EXPECT_EQ(bell_count(), bells + (found ? 0 : 1));
        ScreenImage after;
        save_screen(after);
        // Find moves only the cursor; every cell keeps its character and attribute.
        EXPECT_TRUE(same_picture(before, after));
        EXPECT_EQ(colours.attribute, 0x43);
        EXPECT_EQ(pc.adapter.border, 5);
    }
}

TEST_F(FindReplaceTest, ReplaceRebuildsEachRowOfTheBox)
{
    struct Case {
        const char* name;
        std::string row;  // row 10 from column 1
        int left;
        int right;
        std::string old_string;
        std::string new_string;
        std::string expected;  // row 10 afterwards, columns 1 to the end of the longer text
    };
    const std::string a80(80, 'a');
    // Only cells of row 10 between left and right are rebuilt. "pushed past": box 1 to 10, so j is
    // lost and KLM outside stays. "deleted": each deletion resumes one cell on, so "aaaa" keeps
    // two a's. "narrow box": columns 2 to 9 fill with a's, y and z outside stay. A 200-n string
    // keeps 78 n's after "a ".
    const Case cases[] = {
        {"same length", "cat dog cat", 1, 80, "cat", "dog", "dog dog dog"},
        {"longer: the rest moves right", "a b c", 1, 80, "b", "xyz", "a xyz c"},
        {"pushed past the right column: lost", "abcdefghijKLM", 1, 10, "a", "12", "12bcdefghiKLM"},
        {"shorter: spaces up to the right column", "cat dogKLM", 1, 7, "cat", "c", "c dog  KLM"},
        {"deleted, resuming one cell on", "aaaa b", 1, 80, "a", "", "aa b"},
        {"the empty old string", "aaaa", 1, 80, "", "b", "aaaa"},
        {"across the box's sides", "cat cat cat", 3, 9, "cat", "dog", "cat dog cat"},
        {"the new string holding the old", "aaaa   xy", 1, 80, "a", "aa", a80},
        {"the same in a narrow box", "aaaa    xyz", 2, 9, "a", "aa", "aaaaaaaaayz"},
        {"a new string longer than a row", "a b", 1, 80, "b", std::string(200, 'n'),
         "a " + std::string(78, 'n')},
        {"characters 0 are cells like any other", "a\0b a"s, 1, 80, "a", "xy", "xy\0b xy"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore_screen(text_picture({}));
        show_text(10, 1, c.row, 0x1E);
        // Row 9 gets a different attribute in each column; only its characters are checked below.
        for (int column = 1; column <= 80; column++) show_text(9, column, "a", static_cast<uint8_t>(column));
        // A box of row 10 alone, between the case's columns.
        box = BoxRegion{true, 10, static_cast<uint8_t>(c.left), 10, static_cast<uint8_t>(c.right)};
        ASSERT_TRUE(press_alt(scan_h, c.old_string + "\r" + c.new_string + "\r"));
        std::string expected = c.expected;
        // Padded to the longer text, so cells the shrunk row left must read as blanks.
        expected.resize(std::max(c.row.size(), expected.size()), ' ');
        EXPECT_EQ(row_text(10, 1, static_cast<int>(expected.size())), expected);
        for (int column = 1; column <= static_cast<int>(c.row.size()); column++)
            EXPECT_EQ(cell_attr(10, column), 0x1E) << "attributes stay with their cells";
        for (int column = 1; column <= 80; column++)
            EXPECT_EQ(cell_char(9, column), 'a') << "rows outside the box";
        // Every case leaves the cursor at row 12, column 40.
        EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
        // The command takes every typed key.
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(FindReplaceTest, ReplaceWorksOnEveryRowOfTheScreenAndSaysNothing)
{
    show_text(1, 1, "cat");
    show_text(2, 1, "cat");  // under the prompt while it is shown
    show_text(25, 78, "cat");
    set_colours(3, 4, 5);
    ASSERT_TRUE(press_alt(scan_h, "cat\rdog\r"));
    EXPECT_EQ(row_text(1, 1, 3), "dog");
    // The row the prompt covered is replaced too; the rest of it reads as blanks.
    EXPECT_EQ(row_text(2, 1, 20), "dog                 ");
    EXPECT_EQ(row_text(25, 78, 80), "dog");
    EXPECT_EQ(bell_count(), 0);
    EXPECT_EQ(colours.attribute, 0x43);
    // No occurrence at all: still no bell.
    ASSERT_TRUE(press_alt(scan_h, "zebra\rdog\r"));
    EXPECT_EQ(bell_count(), 0);
}

TEST_F(FindReplaceTest, PromptsAskInTurnAndNotInQuietPlayback)
{
    select_line_style(1);
    // The third case types the old string first, so the second question shows.
    const std::pair<std::string, const char*> prompts[] = {
        {"", "Enter string to find ===>"}, {"", "Enter old string ===>"}, {"cat\r", "Enter new string ===>"}};
    const uint8_t scans[] = {scan_f, scan_h, scan_h};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(prompts[i].second);
        restore_screen(text_picture({}));
        set_colours(7, 0, 0);
        // False: the keys ran out with the question still open.
        EXPECT_FALSE(press_alt(scans[i], prompts[i].first));
        const std::string question = prompts[i].second;
        EXPECT_EQ(row_text(2, 2, 1 + static_cast<int>(question.size())), question);
        // With line style 1, the prompt frame's lower right corner sits at row 3, column 50.
        EXPECT_EQ(cell_char(3, 50), frame_chars.lower_right[0]);
        EXPECT_EQ(cell_attr(2, 2), 0x1F);
    }
    // In quiet playback neither question is drawn, and a failed find rings no bell.
    key_source.quiet_playback = true;
    fill_display_with_pattern();
    EXPECT_FALSE(press_alt(scan_h, "cat\rdo"));
    EXPECT_TRUE(display_shows_pattern());
    EXPECT_FALSE(press_alt(scan_f, "cat"));
    EXPECT_TRUE(display_shows_pattern());
    ASSERT_TRUE(press_alt(scan_f, "no such text\r"));
    EXPECT_EQ(bell_count(), 0);
}

}  // namespace

using FindReplaceJournalTest = EditorTest;

TEST_F(FindReplaceJournalTest, AltFTwiceThenTypingAtWhatItFound)
{
    // Alt-F cat, "C"; Alt-F cat, "B"; Alt-F zzz (the bell), "!".
    const std::string keys =
        extended_key(scan_f) + "cat\rC" + extended_key(scan_f) + "cat\rB" + extended_key(scan_f) + "zzz\r!";
    const JournalPictures pictures =
        record_and_replay(keys, picture_file_of(text_picture({"", "find the cat", "the cat sat"})));
    // "C" overwrites the found c on row 2; the second find reaches row 3, where "B" overwrites c;
    // the failed third find leaves the cursor after B, so "!" overwrites a.
    EXPECT_TRUE(same_picture(text_picture({"", "find the Cat", "the B!t sat"}), pictures.recorded));
    // The replays must draw the same picture as the recording.
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}

TEST_F(FindReplaceJournalTest, AltHLongerAndEmptyStrings)
{
    // Alt-H cat -> bird; Alt-H a -> nothing.
    const std::string keys = extended_key(scan_h) + "cat\rbird\r" + extended_key(scan_h) + "a\r\r";
    const JournalPictures pictures =
        record_and_replay(keys, picture_file_of(text_picture({"aaaa", "cat dog cat"})));
    // cat to bird grows the row; deleting a from "aaaa" leaves "aa" because each deletion resumes
    // one cell on.
    EXPECT_TRUE(same_picture(text_picture({"aa", "bird dog bird"}), pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
