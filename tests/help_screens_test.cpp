// Help screens: a help file by its length (with or without its colour bytes, too short,
// missing), the not-available screen, where the file is looked for, and that the display, both
// colour sets, the buffer and the cursor come back exactly.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "editor/startup.h"
#include "session/help_screens.h"
#include "session/key_source.h"
#include "tests/editor_harness.h"

namespace {

// The screen as it stood while the help screen waited for its key.
struct Shown {
    // waited stays false if show_help_screen never asked for a key, and the tests assert it before
    // reading the rest.
    bool waited = false;
    ScreenImage display;
    // Stays at -1 until the callback copies the adapter's border.
    int border = -1;
    ColourState colours;
};

// Everything a help screen must put back.
struct Before {
    ScreenImage display;
    ScreenImage buffer;
    ColourState colours;
    ColourState buffer_colours;
    int buffer_row = 0;
    int buffer_column = 0;
};

class HelpScreen : public EditorTest {
protected:
    void SetUp() override
    {
        // The display cells, both colour sets, the buffer and the two cursors are each given
        // distinct values, so a swapped or partial restore shows.
        EditorTest::SetUp();
        uint8_t* memory = pc_display_memory();
        for (int i = 0; i < pc_cells; i++) {
            memory[i * 2] = static_cast<uint8_t>('A' + i % 26);
            memory[i * 2 + 1] = static_cast<uint8_t>(i % 253);
        }
        set_colours(11, 4, 5);
        buf_set_colours(3, 2, 6);
        // Buffer bytes are i * 13 cut to 8 bits, which is unlike the display's pattern.
        for (int i = 0; i < pc_screen_bytes; i++) screen_buffer.bytes[i] = static_cast<uint8_t>(i * 13);
        buf_set_cursor(9, 17);
        set_cursor(6, 12);
        normal_cursor();
    }

    Before remember() const
    {
        Before before;
        // The display cursor is not stored, since expect_restored checks the fixed 6,12 that SetUp
        // set.
        save_screen(before.display);
        buf_save(before.buffer);
        before.colours = colours;
        before.buffer_colours = buffer_colours;
        buf_get_cursor(before.buffer_row, before.buffer_column);
        return before;
    }

    void expect_restored(const Before& before) const
    {
        ScreenImage after;
        save_screen(after);
        // The buffer is compared with the same size as the display, since both are ScreenImage
        // byte arrays.
        EXPECT_EQ(std::memcmp(after.bytes, before.display.bytes, sizeof after.bytes), 0);
        EXPECT_EQ(std::memcmp(screen_buffer.bytes, before.buffer.bytes, sizeof after.bytes), 0);
        EXPECT_EQ(colours.foreground, before.colours.foreground);
        EXPECT_EQ(colours.background, before.colours.background);
        EXPECT_EQ(colours.border, before.colours.border);
        EXPECT_EQ(colours.attribute, before.colours.attribute);
        // The adapter's border must also be back, not only the recorded colour state.
        EXPECT_EQ(pc.adapter.border, before.colours.border);
        EXPECT_EQ(buffer_colours.foreground, before.buffer_colours.foreground);
        EXPECT_EQ(buffer_colours.background, before.buffer_colours.background);
        EXPECT_EQ(buffer_colours.border, before.buffer_colours.border);
        int row = 0;
        int column = 0;
        buf_get_cursor(row, column);
        EXPECT_EQ(row, before.buffer_row);
        EXPECT_EQ(column, before.buffer_column);
        get_cursor(row, column);
        EXPECT_EQ(row, 6);
        EXPECT_EQ(column, 12);
        EXPECT_EQ(pc.cursor.start_line, 6);
        EXPECT_EQ(pc.cursor.end_line, 7);
    }

    // Shows the help screen name and keeps what was on the screen while it waited.
    Shown show(const char* name)
    {
        Shown shown;
        // The callback runs when a key is waited for, so it copies the screen as the help screen
        // showed it; "q" is then typed to dismiss it.
        type_when_waiting("q", [&shown] {
            shown.waited = true;
            save_screen(shown.display);
            shown.border = pc.adapter.border;
            shown.colours = colours;
        });
        show_help_screen(name);
        return shown;
    }
};

// A picture file's cells: every cell different, so a shifted or partial copy shows.
std::string help_cells()
{
    std::string bytes;
    for (int i = 0; i < pc_cells; i++) {
        // The character is i % 256 and the attribute is i * 3 % 256, so a copy shifted by one cell
        // changes every byte compared.
        bytes += static_cast<char>(i % 256);
        bytes += static_cast<char>((i * 3) % 256);
    }
    return bytes;
}

void expect_not_available(const Shown& shown, int border)
{
    const uint8_t blinking_red = 0x84;
    for (int row = 1; row <= pc_rows; row++) {
        for (int column = 1; column <= pc_columns; column++) {
            EXPECT_EQ(shown.display.bytes[attr_offset(row, column)], blinking_red);
            // Rows 12 and 13 hold the message, and every other cell must be a blank in the message
            // attribute.
            if (row != 12 && row != 13) {
                EXPECT_EQ(shown.display.bytes[cell_offset(row, column)], ' ');
            }
        }
    }
    auto text_at = [&shown](int row, int column, int length) {
        std::string text;
        for (int i = 0; i < length; i++)
            text += static_cast<char>(shown.display.bytes[cell_offset(row, column + i)]);
        return text;
    };
    EXPECT_EQ(text_at(12, 1, 19), std::string(19, ' '));
    EXPECT_EQ(text_at(12, 20, 20), "OPTION NOT AVAILABLE");
    EXPECT_EQ(text_at(13, 20, 18), "Strike any key ...");
    // Row 13's text covers columns 20..37, and the 43 blanks cover 38..80.
    EXPECT_EQ(text_at(13, 38, 43), std::string(43, ' '));
    EXPECT_EQ(shown.border, border);
    EXPECT_EQ(shown.colours.foreground, 20);
    EXPECT_EQ(shown.colours.background, 0);
}

struct LengthCase {
    int length;
    bool shown;         // the file's cells appear; otherwise the not-available screen
    bool file_colours;  // the colour bytes 14, 1, 2 are used while it is shown
};

TEST_F(HelpScreen, TheFileLengthDecidesWhatIsShown)
{
    // Up to two bytes past the cells, the file shows without its colours. A full file, even with
    // extra bytes, shows with them. One byte short gives the not-available screen.
    const LengthCase cases[] = {
        {picture_cells_bytes, true, false},     {picture_cells_bytes + 1, true, false},
        {picture_cells_bytes + 2, true, false}, {picture_file_bytes, true, true},
        {picture_file_bytes + 7, true, true},   {picture_cells_bytes - 1, false, false},
    };
    for (const LengthCase& length_case : cases) {
        SCOPED_TRACE(length_case.length);
        // The three colour bytes are followed by seven filler bytes, so resize gives a partial
        // colour tail (cells + 1, cells + 2) or extra trailing bytes (file + 7).
        std::string bytes = help_cells() + std::string("\x0E\x01\x02\x09\x09\x09\x09\x09\x09\x09", 10);
        bytes.resize(static_cast<size_t>(length_case.length));
        write_file("helpscrn", bytes);
        const Before before = remember();
        // The bell count is taken beforehand so that exactly one bell can be required for the
        // not-available case.
        const int bells = bell_count();

        const Shown shown = show("helpscrn");

        ASSERT_TRUE(shown.waited);
        if (length_case.shown) {
            EXPECT_EQ(std::memcmp(shown.display.bytes, bytes.data(), pc_screen_bytes), 0);
            EXPECT_EQ(bell_count(), bells);
        } else {
            // 5 is the border the fixture set, kept while the message shows.
            expect_not_available(shown, 5);
            EXPECT_EQ(bell_count(), bells + 1);
        }
        if (length_case.file_colours) {
            EXPECT_EQ(shown.border, 2);
            EXPECT_EQ(shown.colours.foreground, 14);
            EXPECT_EQ(shown.colours.background, 1);
            // 30 is background 1 × 16 + foreground 14.
            EXPECT_EQ(shown.colours.attribute, 30);
        } else if (length_case.shown) {
            // Without colour bytes, the fixture's colours 11, 4 and 5 stay in force while the file
            // shows.
            EXPECT_EQ(shown.border, 5);
            EXPECT_EQ(shown.colours.foreground, 11);
            EXPECT_EQ(shown.colours.background, 4);
        }
        EXPECT_EQ(pc.cursor.start_line, 6);
        expect_restored(before);
        // The typed "q" must be consumed, leaving the keyboard buffer empty.
        EXPECT_EQ(pc.keyboard.count, 0);
    }
}

TEST_F(HelpScreen, WithoutAFileShowsOptionNotAvailable)
{
    const Before before = remember();
    const int bells = bell_count();
    const Shown shown = show("helpscr2");
    ASSERT_TRUE(shown.waited);
    expect_not_available(shown, 5);
    EXPECT_EQ(bell_count(), bells + 1);
    expect_restored(before);
}

TEST_F(HelpScreen, AHelpFileThatIsNoRegularFileShowsOptionNotAvailable)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        // The previous iteration's FIFO or directory is cleared first.
        std::filesystem::remove_all("helpscrn");
        if (fifo)
            ASSERT_EQ(mkfifo("helpscrn", 0644), 0);
        else
            ASSERT_TRUE(std::filesystem::create_directory("helpscrn"));
        const Before before = remember();
        const Shown shown = show("helpscrn");
        ASSERT_TRUE(shown.waited);
        expect_not_available(shown, 5);
        expect_restored(before);
    }
}

TEST_F(HelpScreen, AnExtendedKeyIsConsumedWhole)
{
    write_file("attrscrn", help_cells());
    type_extended(scan_down);
    type_text("x");
    show_help_screen("attrscrn");
    // type_extended makes one buffer entry, so a count of 1 means the help screen took the whole
    // extended key and left "x".
    EXPECT_EQ(pc.keyboard.count, 1);
    EXPECT_EQ(next_key(), 'x');
}

TEST_F(HelpScreen, InTheCommandLoopEachKeyShowsItsFile)
{
    struct KeyFile {
        uint8_t scan;
        const char* name;
        uint8_t shows;
    };
    const KeyFile keys[] = {{scan_f1, "helpscrn", '1'},
                            {scan_f3, "attrscrn", '3'},
                            {scan_f5, "charscrn", '5'},
                            {scan_f10, "helpscr2", '0'}};
    // Each help file is filled with its own digit, so the cell at 10,10 tells which file was
    // shown. The picture being edited is filled with '.'.
    for (const KeyFile& key : keys) write_file(key.name, picture_bytes(key.shows, 0x1F));
    write_file("pic.8d", picture_bytes('.', 0x07));
    for (const KeyFile& key : keys) {
        SCOPED_TRACE(key.name);
        fresh_editor();
        uint8_t seen = 0;
        type_extended(key.scan);
        type_extended_when_waiting(scan_up);  // only dismisses the screen
        type_when_waiting("y", [&seen] { seen = cell_char(10, 10); });
        EXPECT_EQ(run_editor({"pic"}), -1);
        // Afterwards, "y" must land at 1,1 and the bottom row must show the picture's '.' again,
        // so the editor's screen came back.
        EXPECT_EQ(seen, key.shows);
        EXPECT_EQ(cell_char(1, 1), 'y');
        EXPECT_EQ(cell_char(pc_rows, 1), '.');
    }
}

TEST_F(HelpScreen, InPlaybackShowsNothingButTakesItsKeyFromTheJournal)
{
    write_file("helpscrn", help_cells());
    start_playback(extended_key(scan_down) + "z");
    // The hidden cursor's start line, 15, is checked afterwards to show that the help screen left
    // the cursor shape alone.
    hide_cursor();
    ScreenImage display;
    save_screen(display);
    const int bells = bell_count();

    show_help_screen("helpscrn");

    // The journal holds the extended key and then "z"; after the call the position must be 2.
    EXPECT_EQ(key_source.journal_position, 2u);
    ScreenImage after;
    save_screen(after);
    EXPECT_EQ(std::memcmp(after.bytes, display.bytes, sizeof display.bytes), 0);
    EXPECT_EQ(pc.adapter.border, 5);
    EXPECT_EQ(pc.cursor.start_line, 15);
    EXPECT_EQ(bell_count(), bells);
    // The journal is closed and cleared so that nothing later reads a playback file left open.
    std::fclose(key_source.journal);
    key_source.journal = nullptr;
}

// The help folder beside the running program (the build tree's copy), created for one test.
class ProgramHelpFolder {
public:
    ProgramHelpFolder()
    {
        std::error_code error;
        // /proc/self/exe links to the running test program, whose folder gets a help folder beside
        // it.
        folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "help";
        // created is true only when the folder did not exist and was made, so the destructor
        // deletes only a folder this object made.
        created = !std::filesystem::exists(folder) && std::filesystem::create_directory(folder, error);
    }
    ~ProgramHelpFolder()
    {
        std::error_code error;
        if (created) std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
    bool created = false;
};

TEST_F(HelpScreen, FallsBackToTheProgramsHelpFolderAfterTheCurrentDirectory)
{
    ProgramHelpFolder beside;
    ASSERT_TRUE(beside.created) << beside.folder << " must not exist before this test";
    // This file carries colour bytes, so border 2 shows that it was the one displayed.
    write_file((beside.folder / "charscrn").string(), picture_bytes('P', 0x1F, 14, 1, 2));

    Shown shown = show("charscrn");
    EXPECT_EQ(shown.display.bytes[cell_offset(5, 5)], 'P');
    EXPECT_EQ(shown.border, 2);

    // A file in the current directory is preferred over the program's folder. It has no colour
    // bytes, so the border stays at 5.
    write_file("charscrn", picture_bytes('C', 0x1F));
    shown = show("charscrn");
    EXPECT_EQ(shown.display.bytes[cell_offset(5, 5)], 'C');
    EXPECT_EQ(shown.border, 5);
}

}  // namespace
