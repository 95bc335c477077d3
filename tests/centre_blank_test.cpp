// Alt-K and Alt-L: the text of a row centred with its inner blanks and attributes, the odd
// blank on the right; the zero characters of the box made spaces.
#include <string>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "tests/command_harness.h"

using namespace std::string_literals;

namespace {

using CentreBlankTest = CommandTest;

// Each case writes one row of the box and checks where its characters and attributes land after
// Alt-K.
TEST_F(CentreBlankTest, CentreMovesTheRowsTextToTheMiddleOfTheBox)
{
    struct Case {
        const char* name;
        int left;
        int right;
        std::string row;       // row 7 from the box's left column
        std::string expected;  // row 7 from the box's left column afterwards
    };
    const Case cases[] = {
        {"a word at the screen's left edge", 1, 80, "abcdefghij", std::string(35, ' ') + "abcdefghij"},
        {"three blanks before, two after", 10, 16, "   ab  ", "  ab   "},
        {"odd margins: the extra blank on the right", 1, 10, "abc", "   abc    "},
        {"even margins", 1, 10, "ab", "    ab    "},
        {"inner blanks kept", 1, 11, "a b", "    a b    "},
        {"already in the middle", 1, 9, "   abc   ", "   abc   "},
        {"the whole width", 3, 6, "abcd", "abcd"},
        {"an empty row", 3, 6, "", "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_display_with_pattern();
        // The box spans rows 5 to 10, so row 7 is always inside it. Only the columns change from
        // case to case.
        box = BoxRegion{true, 5, static_cast<uint8_t>(c.left), 10, static_cast<uint8_t>(c.right)};
        const int width = c.right - c.left + 1;
        std::string row = c.row;
        // Pads the row to the box width, so every cell of the box's row 7 is written and gets a
        // known attribute.
        row.resize(static_cast<size_t>(width), ' ');
        // Each text cell's attribute is its column, so the test sees which cell went where.
        for (int i = 0; i < width; i++)
            show_text(7, c.left + i, row.substr(static_cast<size_t>(i), 1), static_cast<uint8_t>(100 + i));
        // The current attribute becomes 0x43: background 4 in the high nibble and foreground 3 in
        // the low one. The blanks are expected to take this value.
        set_colours(3, 4, 5);
        // The cursor is set away from the text and must stay where it is.
        set_cursor(7, 50);
        ASSERT_TRUE(press_alt(scan_k));
        std::string expected = c.expected;
        expected.resize(static_cast<size_t>(width), ' ');
        EXPECT_EQ(row_text(7, c.left, c.right), expected);
        // The text's cells keep their attributes; every blank takes the current attribute.
        const int first = static_cast<int>(row.find_first_not_of(' '));
        // For an all-blank row, npos cast to int is negative, so length is 0.
        const int length = first < 0 ? 0 : static_cast<int>(row.find_last_not_of(' ')) - first + 1;
        // In the empty case, to is negative as well, but length 0 keeps in_text false.
        const int to = static_cast<int>(expected.find_first_not_of(' '));
        for (int i = 0; i < width; i++) {
            const bool in_text = length > 0 && i >= to && i < to + length;
            EXPECT_EQ(cell_attr(7, c.left + i), in_text ? 100 + first + i - to : 0x43)
                << "column " << c.left + i;
        }
        // Outside the box's part of row 7, every cell must still hold the pattern's character and
        // attribute.
        for (int row_number = 1; row_number <= pc_rows; row_number++)
            for (int column = 1; column <= pc_columns; column++) {
                if (row_number == 7 && column >= c.left && column <= c.right) continue;
                ASSERT_EQ(cell_char(row_number, column), pattern_char(row_number, column));
                ASSERT_EQ(cell_attr(row_number, column), pattern_attr(row_number, column));
            }
        EXPECT_EQ(cursor_position(), std::make_pair(7, 50));
        EXPECT_EQ(colours.attribute, 0x43);
    }
}

TEST_F(CentreBlankTest, ZeroCharactersInTheBoxBecomeSpacesKeepingTheirAttributes)
{
    // The inside list holds two opposite corners and a middle cell. The outside list holds one
    // cell beyond each edge.
    box = BoxRegion{true, 5, 10, 8, 20};
    const std::pair<int, int> inside[] = {{5, 10}, {8, 20}, {6, 15}};
    const std::pair<int, int> outside[] = {{4, 10}, {9, 20}, {6, 9}, {6, 21}};
    uint8_t attribute = 0x11;
    // The "s" literal keeps the zero byte in the string. Attributes 0x11, 0x12 and 0x13 mark each
    // inside cell so the test can check them one by one.
    for (const auto& [row, column] : inside) show_text(row, column, "\0"s, attribute++);
    for (const auto& [row, column] : outside) show_text(row, column, "\0"s, 0x22);
    // A zero between two letters must become a blank without moving them.
    show_text(7, 12, "x\0y"s, 0x33);
    ASSERT_TRUE(press_alt(scan_l));
    attribute = 0x11;
    for (const auto& [row, column] : inside) {
        EXPECT_EQ(cell_char(row, column), ' ');
        EXPECT_EQ(cell_attr(row, column), attribute++);
    }
    for (const auto& [row, column] : outside) EXPECT_EQ(cell_char(row, column), 0);
    EXPECT_EQ(row_text(7, 12, 14), "x y");
    // The cursor must stay at 12, 40, where CommandTest::SetUp put it.
    EXPECT_EQ(cursor_position(), std::make_pair(12, 40));

    fill_display_with_pattern();
    // With the box set back to the whole screen, the pattern must come through Alt-L unchanged.
    box_reset();
    ASSERT_TRUE(press_alt(scan_l));
    EXPECT_TRUE(display_shows_pattern());
}

}  // namespace

using CentreBlankJournalTest = EditorTest;

TEST_F(CentreBlankJournalTest, AltKCentresTheRowTypedOn)
{
    // Alt-K on row 1, then "!" where the cursor stayed.
    const std::string keys = "\0\x25"s + "!";
    const JournalPictures pictures = record_and_replay(keys, picture_file_of(text_picture({"centre me"})));
    // "centre me" is 9 characters, which leaves 71 blanks: 35 on the left and 36 on the right. The
    // "!" typed at column 1 covers one of the 35, which leaves 34.
    EXPECT_TRUE(same_picture(text_picture({"!" + std::string(34, ' ') + "centre me"}), pictures.recorded));
    // A quiet playback and a visible playback of the journal must both rebuild the recorded
    // picture.
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}

TEST_F(CentreBlankJournalTest, AltLThenARowInsertedAboveTheFormerZeros)
{
    // Alt-L, then Alt-I: the bottom row held zeros, which no longer refuse the insertion.
    std::vector<std::string> rows(25);
    // The two zero bytes come out as blanks in "a  b". The inserted row pushes that text down to
    // row 2.
    rows[0] = "a\0\0b"s;
    rows[24] = std::string(80, '\0');
    const std::string keys = "\0\x26"s + "\0\x17"s;
    const JournalPictures pictures = record_and_replay(keys, picture_file_of(text_picture(rows)));
    EXPECT_TRUE(same_picture(text_picture({"", "a  b"}), pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
