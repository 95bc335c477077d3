// The status line below the picture: its fields as the editor published them, in the
// terminal's own colours with the attribute as a sample, and no status line where the terminal
// has no row to spare.
#include <gtest/gtest.h>

#include <string>

#include "term/terminal_picture.h"
#include "term/terminal_status.h"

namespace {

TerminalPicture picture;

class StatusLine : public ::testing::Test {
protected:
    PcStatus status;
    PcPace pace;
    PcCursor cursor;

    void SetUp() override
    {
        status = PcStatus{};
        status.published = true;
        status.mode = run_playing;
        status.key = 12;
        status.keys = 2372;
        pace.on = true;
        pace.keys_per_second = 50;
        cursor.row = 7;
        cursor.column = 39;
    }

    // The status row's text of a terminal of rows x columns, trailing blanks removed.
    std::string compose(int rows = 26, int columns = 80)
    {
        uint8_t memory[pc_screen_bytes] = {};
        terminal_picture_compose(memory, 0, cursor, 16, rows, columns, picture);
        terminal_status_compose(status, pace, cursor, 16, picture);
        std::string text;
        for (int column = 0; column < columns; column++)
            text += static_cast<char>(picture.cells[(rows - 1) * columns + column].glyph);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    const TerminalCell& cell(int row, int column) const
    {
        return picture.cells[row * picture.columns + column];
    }
};

// The fields, and the help hint at the end of an 80-column row.
std::string with_hint(const std::string& fields)
{
    return fields + std::string(80 - 16 - fields.size(), ' ') + status_help_hint;
}

TEST_F(StatusLine, FieldsFromLeftToRightAndTheHelpHintAtTheEnd)
{
    const std::string double_bar(1, static_cast<char>(205));
    const std::string single_bar(1, static_cast<char>(196));
    const struct {
        const char* what;
        void (*change)(PcStatus&, PcPace&);
        std::string expected;
    } cases[] = {
        {"playing, paced", [](PcStatus&, PcPace&) {},
         with_hint("PLAY 12/2372 50/s  OVR  LINE " + single_bar + "  8,40   A7")},
        {"unpaced", [](PcStatus&, PcPace& p) { p.keys_per_second = 0; },
         with_hint("PLAY 12/2372 unpaced  OVR  LINE " + single_bar + "  8,40   A7")},
        {"recording, insert, a box, double lines, an attribute",
         [](PcStatus& s, PcPace&) {
             s.mode = run_recording;
             s.insert = true;
             s.box_mode = true;
             s.box_top = 3;
             s.box_left = 5;
             s.box_bottom = 10;
             s.box_right = 40;
             s.double_line = true;
             s.attribute = 0x1E;
         },
         with_hint("REC  INS  BOX 3,5-10,40  LINE " + double_bar + "  8,40   A30")},
        {"recording with steps to undo and redo",
         [](PcStatus& s, PcPace&) {
             s.mode = run_recording;
             s.history = true;
             s.undo_steps = 12;
             s.redo_steps = 3;
         },
         with_hint("REC  UNDO 12 REDO 3  OVR  LINE " + single_bar + "  8,40   A7")},
        {"a watched playback shows no steps", [](PcStatus& s, PcPace&) { s.history = true; },
         with_hint("PLAY 12/2372 50/s  OVR  LINE " + single_bar + "  8,40   A7")},
    };
    for (const auto& c : cases) {
        SetUp();
        c.change(status, pace);
        EXPECT_EQ(compose(), c.expected) << c.what;
    }
}

TEST_F(StatusLine, TerminalColoursAndTheAttributeSample)
{
    status.attribute = 0x1E;  // yellow on blue
    const std::string text = compose(30, 100);
    EXPECT_EQ(text.substr(text.size() - 16), status_help_hint);
    const size_t sample = text.find(" A30 ");
    ASSERT_NE(sample, std::string::npos);
    EXPECT_EQ(cell(29, static_cast<int>(sample) + 1), (TerminalCell{'A', 11, 4, 0}));
    EXPECT_EQ(cell(29, 0), (TerminalCell{'P', terminal_default_colour, terminal_default_colour, 0}));
    EXPECT_EQ(cell(29, 99).foreground, terminal_default_colour);
    // The rows between picture and status line keep the border.
    EXPECT_EQ(cell(28, 0).glyph, ' ');
    EXPECT_EQ(cell(28, 0).background, 0);
}

TEST_F(StatusLine, NoneWithoutARowToSpareOrWithoutTheEditor)
{
    uint8_t memory[pc_screen_bytes] = {};
    for (int i = 0; i < pc_screen_bytes; i += 2) memory[i] = 'm';
    terminal_picture_compose(memory, 0, cursor, 16, 25, 80, picture);
    terminal_status_compose(status, pace, cursor, 16, picture);
    EXPECT_EQ(cell(24, 0).glyph, 'm');
    EXPECT_EQ(cell(24, 79).glyph, 'm');
    status.published = false;
    terminal_picture_compose(memory, 0, cursor, 16, 26, 80, picture);
    terminal_status_compose(status, pace, cursor, 16, picture);
    EXPECT_EQ(cell(25, 0), (TerminalCell{' ', 0, 0, 0}));  // the border
}

}  // namespace
