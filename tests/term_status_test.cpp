// The status line below the picture: its fields as the editor published them, in the
// terminal's own colours with the attribute as a sample, and no status line where the terminal
// has no row to spare.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "term/terminal_picture.h"
#include "term/terminal_status.h"

namespace {

TerminalPicture picture;

constexpr uint64_t noon_us = 12ULL * 3600 * 1000000;

class StatusLine : public ::testing::Test {
protected:
    PcStatus status;
    PcPace pace;
    uint64_t now = noon_us;

    void SetUp() override
    {
        status = PcStatus{};
        pace = PcPace{};
        status.published = true;
        status.mode = run_playing;
        status.key = 12;
        status.keys = 2372;
        pace.on = true;
        pace.keys_per_second = 50;
        status.cursor_row = 8;
        status.cursor_column = 40;
        now = noon_us;
    }

    // The status row's text of a terminal of rows x columns, trailing blanks removed.
    std::string compose(int rows = 26, int columns = 80)
    {
        uint8_t memory[pc_screen_bytes] = {};
        terminal_picture_compose(memory, 0, PcCursor{}, 16, rows, columns, picture);
        terminal_status_compose(status, pace, 16, now, picture);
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

// The fields, and the help hint at the end of a row of columns cells.
std::string with_hint(const std::string& fields, size_t columns = 100)
{
    return fields + std::string(columns - 16 - fields.size(), ' ') + status_help_hint;
}

// Box mode with the box of rows 3-10, columns 5-40.
void in_box(PcStatus& status)
{
    status.box_mode = true;
    status.box_top = 3;
    status.box_left = 5;
    status.box_bottom = 10;
    status.box_right = 40;
}

const std::string double_bar(1, static_cast<char>(205));
const std::string single_bar(1, static_cast<char>(196));
// The 16 colours with light grey marked as the foreground and black as the background.
const std::string grey_on_black = "B      F        ";

TEST_F(StatusLine, FieldsFromLeftToRightAndTheHelpHintAtTheEnd)
{
    const struct {
        const char* what;
        void (*change)(PcStatus&, PcPace&);
        std::string expected;
    } cases[] = {
        {"playing, paced", [](PcStatus&, PcPace&) {},
         with_hint("  8,40 A7     PLAY 12/2372 50/s  OVR  LINE " + single_bar + "  " + grey_on_black)},
        {"unpaced", [](PcStatus&, PcPace& p) { p.keys_per_second = 0; },
         with_hint("  8,40 A7     PLAY 12/2372 unpaced  OVR  LINE " + single_bar + "  " + grey_on_black)},
        {"played to the end", [](PcStatus& s, PcPace&) { s.played_out = true; },
         with_hint("  8,40 A7     PLAY END of 2372  OVR  LINE " + single_bar + "  " + grey_on_black)},
        {"recording, insert, a box, double lines, an attribute",
         [](PcStatus& s, PcPace&) {
             s.mode = run_recording;
             s.insert = true;
             in_box(s);
             s.double_line = true;
             s.attribute = 0x1E;
             s.cursor_row = 12;
             s.cursor_column = 7;
         },
         with_hint(" 12,7  A30    REC  INS  BOX 3,5-10,40  LINE " + double_bar + "  " + " B            F ")},
        {"the same colour in front and behind",
         [](PcStatus& s, PcPace&) {
             s.mode = run_recording;
             s.attribute = 0x44;
         },
         with_hint("  8,40 A68    REC  OVR  LINE " + single_bar + "  " + "    *           ")},
        {"recording with steps to undo and redo",
         [](PcStatus& s, PcPace&) {
             s.mode = run_recording;
             s.history = true;
             s.undo_steps = 12;
             s.redo_steps = 3;
         },
         with_hint("  8,40 A7     REC  UNDO 12  REDO 3    OVR  LINE " + single_bar + "  " + grey_on_black)},
        {"a watched playback shows no steps", [](PcStatus& s, PcPace&) { s.history = true; },
         with_hint("  8,40 A7     PLAY 12/2372 50/s  OVR  LINE " + single_bar + "  " + grey_on_black)},
    };
    for (const auto& c : cases) {
        SetUp();
        c.change(status, pace);
        EXPECT_EQ(compose(30, 100), c.expected) << c.what;
    }
}

// The counts of steps keep their width up to 999, so that the fields after them stay where
// they are as words are typed and undone.
TEST_F(StatusLine, TheFieldsAfterTheStepCountsStayInPlace)
{
    status.mode = run_recording;
    status.history = true;
    size_t insert_at = std::string::npos;
    for (const uint32_t steps : {0u, 9u, 10u, 999u}) {
        status.undo_steps = steps;
        status.redo_steps = steps;
        const size_t found = compose(30, 100).find("OVR");
        if (insert_at == std::string::npos) insert_at = found;
        EXPECT_EQ(found, insert_at) << steps;
    }
}

// What the keys go to is named after the run mode: each mode, the draw character, a prompt by
// its command's name.
TEST_F(StatusLine, TheModeOfTheKeys)
{
    const struct {
        PcActivity activity;
        const char* name;
        std::string shown;
    } cases[] = {
        {activity_editing, "", ""},
        {activity_paint, "", "  PAINT"},
        {activity_draw, "", "  DRAW " + std::string(1, static_cast<char>(218))},
        {activity_move, "", "  MOVE"},
        {activity_copy, "", "  COPY"},
        {activity_grow, "", "  GROW"},
        {activity_make_window, "", "  MAKE WINDOW"},
        {activity_temp_window, "", "  TEMP WINDOW"},
        {activity_line_target, "", "  LINE TARGET"},
        {activity_prompt, "FIND", "  FIND"},
        {activity_prompt, "", "  PROMPT"},
        {activity_help, "", "  HELP"},
    };
    for (const auto& c : cases) {
        SetUp();
        status.mode = run_recording;
        status.activity = c.activity;
        status.draw_character = 218;
        status.name = c.name;
        EXPECT_EQ(compose(30, 100), with_hint("  8,40 A7     REC" + c.shown + "  OVR  LINE " + single_bar +
                                              "  " + grey_on_black))
            << c.shown;
    }
}

// A message stands in for the hint for a few seconds from when it was given, also across
// midnight, and the binding knows when to draw the row again.
TEST_F(StatusLine, AMessageForAFewSeconds)
{
    status.mode = run_recording;
    std::snprintf(status.message, sizeof status.message, "%s", "Saved demo.8d");
    const std::string fields = "  8,40 A7     REC  OVR  LINE " + single_bar + "  " + grey_on_black;
    for (const uint64_t given : {noon_us, microseconds_per_day - 1000000}) {
        status.message_us = given;
        now = given;
        EXPECT_EQ(compose(30, 100), fields + "  Saved demo.8d");
        EXPECT_EQ(terminal_status_message_wait_us(status, now), static_cast<int64_t>(status_message_us));
        now = (given + status_message_us - 1) % microseconds_per_day;
        EXPECT_EQ(compose(30, 100), fields + "  Saved demo.8d");
        EXPECT_EQ(terminal_status_message_wait_us(status, now), 1);
        now = (given + status_message_us) % microseconds_per_day;
        EXPECT_EQ(compose(30, 100), with_hint(fields));
        EXPECT_EQ(terminal_status_message_wait_us(status, now), -1);
    }
}

TEST_F(StatusLine, TerminalColoursTheSampleAndThePalette)
{
    status.attribute = 0x1E;  // yellow on blue
    const std::string text = compose(30, 100);
    EXPECT_EQ(text.substr(text.size() - 16), status_help_hint);
    // The cursor and the attribute in the attribute's colours, the rest in the terminal's.
    EXPECT_EQ(cell(29, 2), (TerminalCell{'8', 11, 4, 0}));
    EXPECT_EQ(cell(29, 8), (TerminalCell{'3', 11, 4, 0}));
    const size_t play = text.find("PLAY");
    EXPECT_EQ(cell(29, static_cast<int>(play)),
              (TerminalCell{'P', terminal_default_colour, terminal_default_colour, 0}));
    EXPECT_EQ(cell(29, 99).foreground, terminal_default_colour);
    // The palette: PC blue (ANSI 4) marked B, bright yellow (ANSI 11) marked F.
    const size_t palette = text.find(" B ") + 1;
    EXPECT_EQ(cell(29, static_cast<int>(palette) - 1).background, 0);
    EXPECT_EQ(cell(29, static_cast<int>(palette)), (TerminalCell{'B', 15, 4, 0}));
    EXPECT_EQ(cell(29, static_cast<int>(palette) + 13), (TerminalCell{'F', 0, 11, 0}));
    // The rows between picture and status line keep the border.
    EXPECT_EQ(cell(28, 0).glyph, ' ');
    EXPECT_EQ(cell(28, 0).background, 0);
}

// Where the row has no room for the palette and the hint or the message after it, the palette
// gives way; where there is none for the hint either, the hint too.
TEST_F(StatusLine, WhereTheRowIsShortThePaletteGivesWay)
{
    EXPECT_EQ(
        compose(26, 80),
        with_hint("  8,40 A7     PLAY 12/2372 50/s  OVR  LINE " + single_bar + "  " + grey_on_black, 80));
    status.history = true;
    status.mode = run_recording;
    EXPECT_EQ(compose(26, 80),
              with_hint("  8,40 A7     REC  UNDO 0   REDO 0    OVR  LINE " + single_bar, 80));
    status.history = false;
    status.mode = run_recording;
    std::snprintf(status.message, sizeof status.message, "%s", "Not found");
    status.message_us = now;
    EXPECT_EQ(compose(26, 80),
              "  8,40 A7     REC  OVR  LINE " + single_bar + "  " + grey_on_black + "  Not found");
    in_box(status);
    status.history = true;
    status.undo_steps = 120;
    status.redo_steps = 3;
    EXPECT_EQ(compose(26, 80),
              "  8,40 A7     REC  UNDO 120 REDO 3    OVR  BOX 3,5-10,40  LINE " + single_bar + "  Not found");
    status.message[0] = '\0';
    status.activity = activity_make_window;
    EXPECT_EQ(compose(26, 80),
              "  8,40 A7     REC  UNDO 120 REDO 3    MAKE WINDOW  OVR  BOX 3,5-10,40  LINE " + single_bar);
}

TEST_F(StatusLine, NoneWithoutARowToSpareOrWithoutTheEditor)
{
    uint8_t memory[pc_screen_bytes] = {};
    for (int i = 0; i < pc_screen_bytes; i += 2) memory[i] = 'm';
    terminal_picture_compose(memory, 0, PcCursor{}, 16, 25, 80, picture);
    terminal_status_compose(status, pace, 16, now, picture);
    EXPECT_EQ(cell(24, 0).glyph, 'm');
    EXPECT_EQ(cell(24, 79).glyph, 'm');
    status.published = false;
    terminal_picture_compose(memory, 0, PcCursor{}, 16, 26, 80, picture);
    terminal_status_compose(status, pace, 16, now, picture);
    EXPECT_EQ(cell(25, 0), (TerminalCell{' ', 0, 0, 0}));  // the border
}

}  // namespace
