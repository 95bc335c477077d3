// Alt-O: picture files and text files laid over the box as foreground, background or new; the
// full-screen new case bringing the file's colours; the file name, the mode question and the
// message for a file that cannot be opened.
#include <string>

#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "tests/command_scenes.h"

namespace {

using namespace std::string_literals;

const std::string alt_o = extended_key(scan_o);

// A picture file of blanks in attribute 0x47 with one word, "WORD" in 0x5E, at row 10,
// columns 20-23, and any tail of bytes after the cells.
std::string word_picture(const std::string& tail = "")
{
    std::string bytes = picture_bytes(' ', 0x47);
    for (int i = 0; i < 4; i++) {
        bytes[cell_offset(10, 20 + i)] = "WORD"[i];
        bytes[attr_offset(10, 20 + i)] = 0x5E;
    }
    return bytes + tail;
}

class OverlayTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        select_line_style(1);
        set_colours(14, 1, 3);
    }

    // A fresh editor for the next case of a table: the colours 14, 1, 3 and the cursor at
    // (12, 40) on the pattern.
    static void fresh_case()
    {
        fresh_editor();
        set_colours(14, 1, 3);
        set_cursor(12, 40);
        fill_display_with_pattern();
    }

    // Blanks in 0x07, and "Text" at row 10, columns 18-21, in 0x2A.
    static void show_text_picture()
    {
        restore_screen(text_picture({}));
        show_text(10, 18, "Text", 0x2A);
    }

    static void expect_colours(int foreground, int background, int border)
    {
        EXPECT_EQ(colours.foreground, foreground);
        EXPECT_EQ(colours.background, background);
        EXPECT_EQ(colours.border, border);
        EXPECT_EQ(pc.adapter.border, border);
    }

    static void expect_cell(int row, int column, uint8_t character, uint8_t attribute)
    {
        EXPECT_EQ(cell_char(row, column), character) << row << "," << column;
        EXPECT_EQ(cell_attr(row, column), attribute) << row << "," << column;
    }

    static void expect_scene_back()
    {
        EXPECT_EQ(cursor_position(), std::make_pair(12, 40));
        EXPECT_EQ(key_source.in_alt_command, 0);
    }
};

TEST_F(OverlayTest, NewPictureOverTheWholeScreenTakesItsColours)
{
    struct Case {
        const char* name;
        std::string tail;
        int foreground;
        int background;
        int border;
    };
    const Case cases[] = {
        {"a picture file", "\x0c\x02\x05", 12, 2, 5},
        {"cells only", "", 14, 1, 3},
        {"longer than a picture file", "\x0c\x02\x05\x01", 14, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        write_file("over.8d", word_picture(c.tail));
        ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rn"));
        expect_cell(1, 1, ' ', 0x47);
        expect_cell(10, 20, 'W', 0x5E);
        expect_cell(25, 80, ' ', 0x47);
        expect_colours(c.foreground, c.background, c.border);
        expect_scene_back();
    }
}

TEST_F(OverlayTest, NewPictureInTheBoxKeepsTheColours)
{
    fill_display_with_pattern();
    box = BoxRegion{true, 9, 19, 11, 21};
    write_file("over.8d", word_picture("\x0c\x02\x05"));
    ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rN"));
    for (int row = 1; row <= 25; row++)
        for (int column = 1; column <= 80; column++) {
            if (row >= 9 && row <= 11 && column >= 19 && column <= 21) continue;
            ASSERT_EQ(cell_char(row, column), pattern_char(row, column)) << row << "," << column;
        }
    expect_cell(9, 19, ' ', 0x47);
    expect_cell(10, 19, ' ', 0x47);
    expect_cell(10, 20, 'W', 0x5E);
    expect_cell(10, 21, 'O', 0x5E);
    expect_cell(10, 22, pattern_char(10, 22), pattern_attr(10, 22));
    expect_colours(14, 1, 3);
    expect_scene_back();
}

TEST_F(OverlayTest, ForegroundLaysOnlyTheNonBlankCells)
{
    for (bool boxed : {false, true}) {
        SCOPED_TRACE(boxed ? "box" : "whole screen");
        fresh_editor();
        set_cursor(12, 40);
        fill_display_with_pattern();
        if (boxed) box = BoxRegion{true, 10, 21, 10, 30};
        write_file("over.8d", word_picture("\x0c\x02\x05"));
        ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rf"));
        for (int row = 1; row <= 25; row++)
            for (int column = 1; column <= 80; column++) {
                const bool laid = row == 10 && column >= (boxed ? 21 : 20) && column <= 23;
                if (laid)
                    expect_cell(row, column, "WORD"[column - 20], 0x5E);
                else
                    ASSERT_EQ(cell_attr(row, column), pattern_attr(row, column)) << row << "," << column;
            }
        expect_scene_back();
    }
}

TEST_F(OverlayTest, BackgroundKeepsThePicturesNonBlankCells)
{
    show_text_picture();
    write_file("over.8d", word_picture());
    ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rb"));
    expect_cell(1, 1, ' ', 0x47);  // a blank cell of the picture takes the overlay's
    expect_cell(10, 18, 'T', 0x2A);
    expect_cell(10, 21, 't', 0x2A);  // over the overlay's D
    expect_cell(10, 22, 'R', 0x5E);
    expect_cell(10, 23, 'D', 0x5E);
    expect_colours(14, 1, 3);
    expect_scene_back();
}

TEST_F(OverlayTest, BackgroundWithABoxReplacesTheCellsOutsideIt)
{
    show_text_picture();
    box = BoxRegion{true, 10, 15, 12, 30};
    write_file("notes.txt", "over\r\n");
    ASSERT_TRUE(press_alt_watched(scan_o, "notes.txt\rB"));
    // Outside the box: the blank screen of the text overlay, and its text left of the box.
    EXPECT_EQ(row_text(1), std::string(80, ' '));
    expect_cell(1, 1, ' ', 0x1E);
    expect_cell(10, 1, 'o', 0x1E);
    expect_cell(10, 4, 'r', 0x1E);
    // Inside: the picture's text over the blanks.
    expect_cell(10, 18, 'T', 0x2A);
    expect_cell(10, 15, ' ', 0x1E);
    expect_scene_back();
}

// Text files: a line per row of the box from column 1, in the current attribute.
TEST_F(OverlayTest, TextFileLines)
{
    const std::string long_line = std::string(60, 'a') + std::string(60, 'b');
    struct Case {
        const char* name;
        std::string text;
        std::string row1;
        std::string row2;
        std::string row3;
    };
    const Case cases[] = {
        {"three lines", "one\r\ntwo\r\nthree\r\n", "one", "two", "three"},
        {"LF alone, no end of line at the end", "one\nt\two\nthree", "one", "t wo", "three"},
        {"a carriage return or a zero byte ends the row", "ab\rcd\nef\0gh\nij"s, "ab", "ef", "ij"},
        {"byte 26 ends the text", "one\r\ntw\x1ao\r\nthree\r\n", "one", "tw", ""},
        {"a long line goes on in the next row", long_line + "\nnext\n",
         std::string(60, 'a') + std::string(20, 'b'), std::string(21, 'b'), "next"},
        {"an empty file", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        write_file("notes.txt", c.text);
        ASSERT_TRUE(press_alt_watched(scan_o, "notes.txt\rn"));
        const std::string rows[3] = {c.row1, c.row2, c.row3};
        for (int row = 1; row <= 3; row++)
            EXPECT_EQ(row_text(row), rows[row - 1] + std::string(80 - rows[row - 1].size(), ' ')) << row;
        EXPECT_EQ(row_text(25), std::string(80, ' '));
        expect_cell(1, 1, c.row1.empty() ? ' ' : c.row1[0], 0x1E);
        expect_cell(25, 80, ' ', 0x1E);
        expect_colours(14, 1, 3);  // a text file brings no colours
        expect_scene_back();
    }
}

TEST_F(OverlayTest, TextInABoxStartsAtColumnOneAndIsCutAtTheRightColumn)
{
    fill_display_with_pattern();
    box = BoxRegion{true, 3, 5, 4, 12};
    write_file("notes.txt", "0123456789ABCDEF\nabcdefghijklmnop\nnot laid\n");
    ASSERT_TRUE(press_alt_watched(scan_o, "notes.txt\rN"));
    EXPECT_EQ(row_text(3, 4, 13), std::string(1, static_cast<char>(pattern_char(3, 4))) + "456789AB" +
                                      std::string(1, static_cast<char>(pattern_char(3, 13))));
    EXPECT_EQ(row_text(4, 5, 12), "efghijkl");
    for (int column = 5; column <= 12; column++) EXPECT_EQ(cell_char(5, column), pattern_char(5, column));
}

TEST_F(OverlayTest, TheNameIsUsedWithoutItsSpaces)
{
    fill_display_with_pattern();
    write_file("mypic.8d", word_picture());
    ASSERT_TRUE(press_alt_watched(scan_o, "my pic.8d\rf"));
    expect_cell(10, 20, 'W', 0x5E);
    EXPECT_TRUE(shown_while_waiting(2, "Overlay Filename ===> my pic.8d", 2, 0x1F));
    EXPECT_TRUE(shown_while_waiting(2, "Load as (F)oreground, (B)ackground, or (N)ew ===> ", 2, 0x1F));
}

TEST_F(OverlayTest, AnEmptyNameOrAFileThatCannotBeOpenedChangesNothing)
{
    for (const std::string& answer :
         {std::string("   "), std::string("missing.8d"), std::string("no/such/dir")}) {
        SCOPED_TRACE(answer);
        fresh_case();
        watch_waits();
        ASSERT_TRUE(press_alt_watched(scan_o, answer + "\r"));
        ASSERT_TRUE(display_shows_pattern());
        expect_colours(14, 1, 3);
        expect_scene_back();
        const bool missing = answer[0] != ' ';
        EXPECT_EQ(shown_while_waiting(2, "Can't open " + answer, 2, 0x1F), missing);
        EXPECT_EQ(bell_count(), missing ? 1 : 0);
    }
}

TEST_F(OverlayTest, TheModeQuestionRefusesOtherKeys)
{
    fill_display_with_pattern();
    write_file("over.8d", word_picture());
    ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rx\r" + extended_key(scan_f1) + "f"));
    EXPECT_EQ(bell_count(), 3);
    expect_cell(10, 20, 'W', 0x5E);
}

// A picture's cells that a byte stream would not carry (zero, bell, line feed) stay on top too.
TEST_F(OverlayTest, BackgroundKeepsEveryNonBlankCharacter)
{
    show_text_picture();
    const uint8_t kept[] = {0, 7, 10, 13};
    for (int i = 0; i < 4; i++) {
        pc_display_memory()[cell_offset(10, 20 + i)] = kept[i];
        pc_display_memory()[attr_offset(10, 20 + i)] = 0x31;
    }
    write_file("over.8d", word_picture());
    ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rb"));
    for (int i = 0; i < 4; i++) expect_cell(10, 20 + i, kept[i], 0x31);
    expect_cell(10, 24, ' ', 0x47);
    expect_cell(11, 1, ' ', 0x47);
}

TEST_F(OverlayTest, QuietPlaybackShowsNoPrompt)
{
    fill_display_with_pattern();
    write_file("over.8d", word_picture());
    key_source.quiet_playback = true;
    ASSERT_TRUE(press_alt_watched(scan_o, "over.8d\rxF"));
    expect_cell(10, 20, 'W', 0x5E);
    EXPECT_FALSE(shown_while_waiting(2, "Overlay"));
    EXPECT_FALSE(shown_while_waiting(2, "Load as"));
    EXPECT_EQ(bell_count(), 0);
}

}  // namespace

// Overlays typed in record mode and replayed both ways.
using OverlayJournalTest = EditorTest;

TEST_F(OverlayJournalTest, APictureAndATextFileLaidAndReplayedTheSameWay)
{
    write_file("over.8d", word_picture("\x0c\x02\x05"));
    write_file("notes.txt", "first\tline\r\nsecond\r\n\x1a");
    // Text typed, the text file as background, the picture as foreground, then as new over the
    // whole screen, and more text in the picture's colours.
    const std::string keys =
        "Hello" + alt_o + "notes.txt\rb" + alt_o + "over.8d\rf" + "!" + alt_o + "over.8d\rn" + "ok";
    const JournalPictures pictures = record_and_replay(keys);
    ScreenImage expected;
    for (int i = 0; i < 4000; i += 2) {
        expected.bytes[i] = ' ';
        expected.bytes[i + 1] = 0x47;
    }
    const char* word = "WORD";
    for (int i = 0; i < 4; i++) {
        expected.bytes[cell_offset(10, 20 + i)] = word[i];
        expected.bytes[attr_offset(10, 20 + i)] = 0x5E;
    }
    for (int i = 0; i < 2; i++) {
        expected.bytes[cell_offset(1, 7 + i)] = "ok"[i];
        expected.bytes[attr_offset(1, 7 + i)] = 0x2C;
    }
    EXPECT_TRUE(same_picture(expected, pictures.recorded));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}

namespace {

// The art scene's files are laid as the pictures they show: vestroke's own stream (more than
// 4000 bytes, which would be laid raw), a short ANSI file and a file known only by its SAUCE
// record. Any other file keeps the rules of pictures and text.
TEST_F(OverlayTest, SceneFilesAreLaidAsTheirPictures)
{
    std::string stream;
    for (int i = 0; i < 2000; i++) stream += "\x1b[0;1;33;44mx";
    const std::string record = std::string(
                                   "\x1a"
                                   "SAUCE00",
                                   8) +
                               std::string(83, ' ') + std::string("\x0b\0\0\0\x01\x01\x50\0\x01\0", 10) +
                               std::string(28, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        uint8_t character;
        uint8_t attribute;
    } cases[] = {
        {"stream.ANS", stream, 'x', 0x1E},
        {"short.asc", "hi\r\nthere", 'h', 0x07},
        {"record", "\x1b[31mrecorded", 'r', 0x04},
        {"plain.txt", "\x1b[31mtext", 27, 0x1E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_case();
        write_file(c.name, c.name == std::string("record") ? c.bytes + record : c.bytes);
        ASSERT_TRUE(press_alt_watched(scan_o, std::string(c.name) + "\rn"));
        expect_cell(1, 1, c.character, c.attribute);
        expect_colours(14, 1, 3);
        expect_scene_back();
    }
    // The rows after the art are blank, not what the display held.
    expect_cell(2, 1, ' ', 0x1E);
}

TEST_F(OverlayTest, ASceneFileThatCannotBeImportedLeavesThePicture)
{
    fresh_case();
    write_file("broken.xb", "XBIN\x1a\x50");
    ASSERT_TRUE(press_alt_watched(scan_o, "broken.xb\r"));
    for (int row = 1; row <= 25; row++)
        for (int column = 1; column <= 80; column++)
            ASSERT_EQ(cell_char(row, column), pattern_char(row, column)) << row << "," << column;
    expect_scene_back();
}

}  // namespace

namespace {

// A journal that lays a scene file replays to the same picture, watched and quiet.
TEST_F(OverlayTest, ASceneFileLaysTheSameInPlayback)
{
    write_file("art.ans", "\x1b[1;32mgreen\r\n\x1b[5;41mblink");
    const JournalPictures pictures = record_and_replay(alt_o + "art.ans\rn");
    EXPECT_EQ(picture_rows(pictures.recorded, 1, 2).substr(0, 5), "green");
    EXPECT_EQ(pictures.recorded.bytes[attr_offset(2, 1)], 0xCA);  // still bright green, now blinking on red
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}

}  // namespace
