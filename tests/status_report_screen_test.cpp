// The status report: what it shows for the cell under the cursor, the colours, the box and the
// line style, and that it leaves the display, both colour sets, the border and the cursor alone.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/picture_name.h"
#include "session/status_report.h"
#include "tests/editor_harness.h"

namespace {

// The screen as it stood while the report waited for its key.
struct Shown {
    // Row r of the screen is stored at rows[r - 1].
    std::vector<std::string> rows;  // rows 1-25, trailing blanks removed
    ScreenImage display;
    // Stays -1 until the callback in run_report copies the adapter's border.
    int border = -1;
};

// For an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so erase empties
// the string. That is why blank rows compare equal to "".
std::string trimmed_row(int row)
{
    std::string text = row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The display cells, the user colours (14, 1, 2), the buffer colours (5, 2, 3), the buffer bytes
// and the cursor are all set to distinct values, so LeavesEverythingAsItWas can detect any that
// the report changes.
class StatusReport : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // A picture of varied cells, so any cell left changed shows.
        uint8_t* memory = pc_display_memory();
        for (int i = 0; i < 2000; i++) {
            memory[i * 2] = static_cast<uint8_t>('a' + i % 26);
            // i % 251 keeps the attribute cycle out of step with the 26-letter cycle of the
            // characters.
            memory[i * 2 + 1] = static_cast<uint8_t>(i % 251);
        }
        set_colours(14, 1, 2);
        buf_set_colours(5, 2, 3);
        // i * 7 wraps modulo 256 when stored into a uint8_t.
        for (int i = 0; i < 4000; i++) screen_buffer.bytes[i] = static_cast<uint8_t>(i * 7);
        buf_set_cursor(9, 17);
        select_line_style(1);
        std::strcpy(picture_name, "pic");
        set_cursor(7, 33);
    }

    // Writes the cell under the cursor set in SetUp, row 7 and column 33, which is the cell the
    // report describes.
    void put_cell(uint8_t character, uint8_t attribute)
    {
        pc_display_memory()[cell_offset(7, 33)] = character;
        pc_display_memory()[attr_offset(7, 33)] = attribute;
    }

    // Runs F2 and keeps what was on the screen while it waited; key dismisses it.
    Shown run_report(const std::string& key = "q")
    {
        // The snapshot is taken in the callback that runs when the report waits for a key. The key
        // then dismisses the report, so status_report returns.
        Shown shown;
        type_when_waiting(key, [&shown] {
            for (int row = 1; row <= 25; row++) shown.rows.push_back(trimmed_row(row));
            save_screen(shown.display);
            shown.border = pc.adapter.border;
        });
        status_report();
        return shown;
    }
};

TEST_F(StatusReport, ShowsTheColoursCursorCellBoxStyleAndFile)
{
    put_cell('A', 0x2C);
    const Shown shown = run_report();
    ASSERT_EQ(shown.rows.size(), 25u);
    // Attribute 30 is background 1 times 16 plus foreground 14. The cell's 0x2C splits into
    // background 2 and foreground 12, which is 44.
    const std::vector<std::string> expected = {
        "",
        " STATUS REPORT ",
        "",
        "",
        "Colors: Foreground = 14  Attribute = 30",
        "        Background = 1",
        "        Border     = 2",
        "",
        "Cursor: Row        = 7",
        "        Column     = 33",
        "        Foreground = 12   Attribute  = 44",
        "        Background = 2",
        "        Character  = A (65)",
        "",
        "Screen: Display/Prompt",
        "Mode: Normal fullscreen mode",
        "   Upper left : row = 01, column = 01",
        "   Lower right: row = 25, column = 80",
        "         Current size: 25 x 80",
        "",
        "   Window style: Double line",
        "",
        "        Current File = pic",
        "        Currently Editing Main File",
        "",
    };
    // Rows 1 to 3 hold the title frame's line characters, so they are checked separately below.
    for (int row = 4; row <= 25; row++) EXPECT_EQ(shown.rows[row - 1], expected[row - 1]) << "row " << row;
    // The title sits in a frame of the current style, in yellow; the lines are cyan on black.
    EXPECT_EQ(shown.rows[1].substr(29), "\xBA STATUS REPORT \xBA");
    // 0xC9 and 0xBC are the top-left and bottom-right corners of the double style chosen in SetUp.
    // The frame spans rows 1-3 and columns 30-46.
    EXPECT_EQ(shown.display.bytes[cell_offset(1, 30)], 0xC9);
    EXPECT_EQ(shown.display.bytes[cell_offset(3, 46)], 0xBC);
    EXPECT_EQ(shown.display.bytes[attr_offset(1, 30)], 11);
    EXPECT_EQ(shown.display.bytes[attr_offset(2, 32)], 14);
    EXPECT_EQ(shown.display.bytes[attr_offset(5, 1)], 3);
    EXPECT_EQ(shown.display.bytes[attr_offset(25, 80)], 11);
    // The border is 0 while the report shows; LeavesEverythingAsItWas checks that it returns to 2.
    EXPECT_EQ(shown.border, 0);
}

struct CellCase {
    uint8_t character;
    uint8_t attribute;
    const char* colour_line;      // row 11
    const char* background_line;  // row 12
    const char* character_line;   // row 13
};

TEST_F(StatusReport, ReportsTheCellUnderTheCursor)
{
    // For 0x9E the blink bit adds 16 to foreground 0x0E, giving 30, and the background is (0x9E >>
    // 4) & 7 = 1. For 0xFF the same gives foreground 31 and background 7.
    const CellCase cases[] = {
        {'z', 0x07, "        Foreground = 7   Attribute  = 7", "        Background = 0",
         "        Character  = z (122)"},
        // A blinking cell gives the foreground 16-31.
        {'A', 0x9E, "        Foreground = 30   Attribute  = 158", "        Background = 1",
         "        Character  = A (65)"},
        // The bell writes nothing; a zero byte ends the text.
        {7, 0x70, "        Foreground = 0   Attribute  = 112", "        Background = 7",
         "        Character  =  (7)"},
        {0, 0x07, "        Foreground = 7   Attribute  = 7", "        Background = 0",
         "        Character  ="},
        {0xCD, 0xFF, "        Foreground = 31   Attribute  = 255", "        Background = 7",
         "        Character  = \xCD (205)"},
    };
    for (const CellCase& cell : cases) {
        // Failures inside the loop are tagged with the character code of the case.
        SCOPED_TRACE(static_cast<int>(cell.character));
        put_cell(cell.character, cell.attribute);
        const Shown shown = run_report();
        ASSERT_EQ(shown.rows.size(), 25u);
        EXPECT_EQ(shown.rows[10], cell.colour_line);
        EXPECT_EQ(shown.rows[11], cell.background_line);
        EXPECT_EQ(shown.rows[12], cell.character_line);
        // Row 14 stays empty, so none of the characters spills the report onto an extra row.
        EXPECT_EQ(shown.rows[13], "");
        EXPECT_EQ(shown.rows[23], "        Currently Editing Main File");
    }
}

// A character of 10 ends row 13 early and pushes " (10)" to row 14. Every later line moves down
// one, so the last one lands on row 25.
TEST_F(StatusReport, ALineFeedUnderTheCursorMovesTheRestDownOneRow)
{
    put_cell(10, 0x07);
    const Shown shown = run_report();
    ASSERT_EQ(shown.rows.size(), 25u);
    EXPECT_EQ(shown.rows[12], "        Character  =");
    EXPECT_EQ(shown.rows[13], " (10)");
    EXPECT_EQ(shown.rows[15], "Screen: Display/Prompt");
    EXPECT_EQ(shown.rows[23], "        Current File = pic");
    EXPECT_EQ(shown.rows[24], "        Currently Editing Main File");
}

TEST_F(StatusReport, ShowsTheBoxAndTheSingleLineStyle)
{
    box.box_mode = true;
    box.top = 5;
    box.left = 20;
    box.bottom = 10;
    box.right = 40;
    select_line_style(0);
    const Shown shown = run_report();
    ASSERT_EQ(shown.rows.size(), 25u);
    EXPECT_EQ(shown.rows[15], "Mode: Box (window) mode");
    EXPECT_EQ(shown.rows[16], "   Upper left : row = 05, column = 20");
    EXPECT_EQ(shown.rows[17], "   Lower right: row = 10, column = 40");
    // Rows 5 to 10 inclusive give 10 - 5 + 1 = 6, and columns 20 to 40 give 40 - 20 + 1 = 21.
    EXPECT_EQ(shown.rows[18], "         Current size: 06 x 21");
    EXPECT_EQ(shown.rows[20], "   Window style: Single line");
    // 0xDA is the single style's top-left corner at the frame's usual place.
    EXPECT_EQ(shown.display.bytes[cell_offset(1, 30)], 0xDA);
}

TEST_F(StatusReport, LeavesEverythingAsItWas)
{
    put_cell(0xB3, 0x9E);
    ScreenImage display;
    save_screen(display);
    const ColourState user = colours;
    ScreenImage buffer;
    buf_save(buffer);
    const ColourState buffer_before = buffer_colours;

    const Shown shown = run_report();
    ASSERT_EQ(shown.rows.size(), 25u);

    ScreenImage after;
    save_screen(after);
    EXPECT_EQ(std::memcmp(after.bytes, display.bytes, sizeof display.bytes), 0);
    EXPECT_EQ(std::memcmp(screen_buffer.bytes, buffer.bytes, sizeof buffer.bytes), 0);
    EXPECT_EQ(colours.foreground, user.foreground);
    EXPECT_EQ(colours.background, user.background);
    EXPECT_EQ(colours.border, user.border);
    EXPECT_EQ(colours.attribute, user.attribute);
    EXPECT_EQ(buffer_colours.foreground, buffer_before.foreground);
    EXPECT_EQ(buffer_colours.background, buffer_before.background);
    EXPECT_EQ(buffer_colours.border, buffer_before.border);
    EXPECT_EQ(pc.adapter.border, 2);
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 33);
    EXPECT_EQ(pc.cursor.start_line, 6);
    EXPECT_EQ(pc.cursor.end_line, 7);
    // The dismissing "q" was taken, so no key is left waiting.
    EXPECT_EQ(pc.keyboard.count, 0);
}

TEST_F(StatusReport, AnExtendedKeyIsConsumedWhole)
{
    type_extended(scan_up);
    type_text("x");
    status_report();
    // The arrow's two parts are both taken as the dismissing key, leaving only 'x'. The cursor
    // stays at row 7, column 33.
    EXPECT_EQ(pc.keyboard.count, 1);
    EXPECT_EQ(next_key(), 'x');
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 33);
}

TEST_F(StatusReport, InTheCommandLoopTheDismissingArrowDoesNotMove)
{
    write_file("pic.8d", picture_bytes('.', 0x07));
    type_extended(scan_down);  // to row 2
    type_extended(scan_f2);
    // The report consumes the arrow as its dismissing key. The cursor therefore stays on row 2 for
    // the 'x', while rows 1 and 25 keep their '.'.
    type_extended(scan_up);  // only dismisses the report
    type_text("x");
    EXPECT_EQ(run_editor({"pic"}), -1);
    EXPECT_EQ(cell_char(2, 1), 'x');
    EXPECT_EQ(cell_char(1, 1), '.');
    EXPECT_EQ(cell_char(25, 1), '.');
}

struct PlaybackCase {
    std::string journal;
    // The number of journal bytes the report should consume: one for a plain key, two for an
    // extended key's zero and scan code.
    uint32_t delivered;
};

TEST_F(StatusReport, InPlaybackDrawsNothingButTakesItsKeyFromTheJournal)
{
    const PlaybackCase cases[] = {
        {std::string("kz"), 1},
        {extended_key(scan_up) + "z", 2},
    };
    for (const PlaybackCase& playback : cases) {
        write_file("pic.8j", playback.journal);
        // Key source is set to play pic.8j from its start, and the harness's typed keys play no
        // part.
        key_source.recording = false;
        key_source.journal = std::fopen("pic.8j", "rb");
        ASSERT_NE(key_source.journal, nullptr);
        key_source.journal_position = 0;
        key_source.journal_length = static_cast<uint32_t>(playback.journal.size());
        // The cursor is hidden first, so the check can show that the report leaves it hidden.
        hide_cursor();
        ScreenImage display;
        save_screen(display);
        // The tone count is taken before the report, so the check can show that the report makes
        // no sound.
        const uint32_t tones = pc.speaker.tone_count;

        status_report();

        EXPECT_EQ(key_source.journal_position, playback.delivered);
        ScreenImage after;
        save_screen(after);
        EXPECT_EQ(std::memcmp(after.bytes, display.bytes, sizeof display.bytes), 0);
        EXPECT_EQ(pc.adapter.border, 2);
        EXPECT_EQ(pc.cursor.start_line, 15);  // still hidden, as the loop left it
        EXPECT_EQ(static_cast<uint32_t>(pc.speaker.tone_count), tones);
        // The journal is closed and cleared before the next case reopens it.
        std::fclose(key_source.journal);
        key_source.journal = nullptr;
    }
}

}  // namespace
