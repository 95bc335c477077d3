// Alt-Q and Alt-V: window file names and bytes, the number question and its answers, the "?"
// listing, the overwrite question, a window laid at the cursor or refused for its size, files
// that are short or have odd corners, and failed writes.
#include <filesystem>

#include "commands/alt_dispatch.h"
#include "pc/dos_file_sandbox.h"
#include "pc/scan_codes.h"
#include "session/box_region.h"
#include "session/key_source.h"
#include "session/window_file.h"
#include "tests/box_pictures.h"
#include "tests/command_harness.h"
#include "tests/command_scenes.h"

namespace {

// The picture's extension, if any, is dropped and ".w" plus the number is added: "menu.x" with 0
// gives "menu.w0". A 76-character base plus ".w99" makes 80 characters and is accepted; with 77
// characters the call returns false.
TEST(WindowFileNameTest, NumberWithoutLeadingZerosAfterThePictureName)
{
    char name[window_file_name_size] = {};
    ASSERT_TRUE(window_file_name(name, sizeof name, "menu", 3));
    EXPECT_STREQ(name, "menu.w3");
    ASSERT_TRUE(window_file_name(name, sizeof name, "menu", 42));
    EXPECT_STREQ(name, "menu.w42");
    ASSERT_TRUE(window_file_name(name, sizeof name, "menu.x", 0));
    EXPECT_STREQ(name, "menu.w0");
    EXPECT_TRUE(window_file_name(name, sizeof name, std::string(76, 'p').c_str(), 99));
    EXPECT_FALSE(window_file_name(name, sizeof name, std::string(77, 'p').c_str(), 99));
}

// The listing's heading sits on row 1, columns 30 to 42; that is how a listing display is told
// apart from others.
bool shows_listing(const ScreenImage& image) { return image_text(image, 1, 30, 1, 42)[0] == "Window Files:"; }

class WindowFilesTest : public PatternCommandTest {
protected:
    // The 6, 12 matches the cursor the tests restore with set_cursor(6, 12) before checking the
    // scene.
    WindowFilesTest() : PatternCommandTest(6, 12) {}

    // The first display the command waited on that showed the listing; null when none did.
    const ScreenImage* listing_shown()
    {
        // Only displays captured while the command waited for a key are searched, and the first
        // match is returned.
        for (const ScreenImage& image : pictures_while_waiting())
            if (shows_listing(image)) return &image;
        return nullptr;
    }

    // The cursor, the colours and every cell outside the given rectangle as before.
    void expect_scene_except(int top, int left, int bottom, int right)
    {
        // The scene's state is yellow on blue with border 3, in both the colour record and the
        // adapter.
        EXPECT_EQ(cursor_position(), std::make_pair(cursor_row, cursor_column));
        EXPECT_EQ(colours.foreground, 14);
        EXPECT_EQ(colours.background, 1);
        EXPECT_EQ(colours.border, 3);
        EXPECT_EQ(pc.adapter.border, 3);
        for (int row = 1; row <= pc_rows; row++)
            for (int column = 1; column <= pc_columns; column++) {
                // expect_scene passes zeros, and no row or column is 0, so nothing is skipped
                // there.
                if (row >= top && row <= bottom && column >= left && column <= right) continue;
                ASSERT_EQ(cell_char(row, column), pattern_char(row, column)) << row << "," << column;
                ASSERT_EQ(cell_attr(row, column), pattern_attr(row, column)) << row << "," << column;
            }
    }
    void expect_scene() { expect_scene_except(0, 0, 0, 0); }

    // The bytes of a window file of the pattern's rectangle.
    static std::string window_bytes(int top, int left, int bottom, int right)
    {
        // The layout is four corner bytes (top, left, bottom, right), then a character byte and an
        // attribute byte per cell, row by row. For 5,11,9,30 that is 5 × 20 cells × 2 + 4 = 204
        // bytes.
        std::string bytes = {static_cast<char>(top), static_cast<char>(left), static_cast<char>(bottom),
                             static_cast<char>(right)};
        for (int row = top; row <= bottom; row++)
            for (int column = left; column <= right; column++) {
                bytes += static_cast<char>(pattern_char(row, column));
                bytes += static_cast<char>(pattern_attr(row, column));
            }
        return bytes;
    }
};

TEST_F(WindowFilesTest, SaveWritesTheBoxWithItsCorners)
{
    box = BoxRegion{true, 5, 11, 9, 30};
    ASSERT_TRUE(press_alt(scan_q, "3\r"));
    const std::string bytes = read_file("pic.w3");
    ASSERT_EQ(bytes.size(), 204u);
    EXPECT_EQ(bytes, window_bytes(5, 11, 9, 30));
    expect_scene();
    EXPECT_EQ(bell_count(), 0);
    // The window file must be the only entry in the current directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1);
}

TEST_F(WindowFilesTest, AnswersToTheNumberQuestion)
{
    struct Case {
        const char* keys;
        const char* file;  // written, or nullptr
        int bells;
        bool invalid;  // "Invalid response" shown
    };
    // With "100\r\r", the out-of-range answer rings and shows "Invalid response"; the second \r
    // then ends the question with nothing written. "65600" must not wrap to 64 (65600 − 65536),
    // which would be in range. Non-digit starts such as "x5" ring without that message.
    const Case cases[] = {
        {"42\r", "pic.w42", 0, false},
        {" 4 2\r", "pic.w42", 0, false},  // spaces are removed first
        {"12ab\r", "pic.w12", 0, false},  // digits up to the first other character
        {"007\r", "pic.w7", 0, false},
        {"0\r", "pic.w0", 0, false},
        {"99\r", "pic.w99", 0, false},
        {"100\r\r", nullptr, 1, true},
        {"555\r\r", nullptr, 1, true},
        {"65600\r\r", nullptr, 1, true},  // never read as a smaller number
        {"99999999999999999999\r\r", nullptr, 1, true},
        {"x5\r\r", nullptr, 1, false},
        {"-1\r\r", nullptr, 1, false},
        {"x5\r7\r", "pic.w7", 1, false},  // asked again
        {"\r", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts from a fresh editor and an empty directory, so is_empty can prove that
        // nothing was written.
        fresh_editor();
        set_pattern_scene();
        box = BoxRegion{true, 5, 11, 9, 30};
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry);
        watch_waits();
        ASSERT_TRUE(press_alt(scan_q, c.keys));
        if (c.file) {
            EXPECT_EQ(read_file(c.file), window_bytes(5, 11, 9, 30));
        } else {
            EXPECT_TRUE(std::filesystem::is_empty("."));
        }
        EXPECT_EQ(bell_count(), c.bells);
        EXPECT_EQ(shown_while_waiting(2, "Invalid response"), c.invalid);
        // Every queued key must be consumed, including the extra \r of the refused cases.
        EXPECT_EQ(pc.keyboard.count, 0);
        expect_scene();
    }
}

TEST_F(WindowFilesTest, QuestionIsANoticeOverFortyFiveColumns)
{
    box = BoxRegion{true, 5, 11, 9, 30};
    // A lone \r answers the question with no number, so nothing is written.
    type_when_waiting("\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_q));
    ASSERT_FALSE(pictures_while_waiting().empty());
    const ScreenImage& shown = pictures_while_waiting().front();
    // The notice covers columns 1 to 45; column 46 still shows the pattern, here 'A' + (7·row +
    // 46) mod 26.
    EXPECT_EQ(image_text(shown, 1, 1, 3, 46),
              (std::vector<std::string>{
                  "╔═══════════════════════════════════════════╗" + std::string(1, 'A' + (7 + 46) % 26),
                  "║Enter Window # to save to (0-99) ===>      ║" + std::string(1, 'A' + (14 + 46) % 26),
                  "╚═══════════════════════════════════════════╝" + std::string(1, 'A' + (21 + 46) % 26)}));
    // The frame is 0x0A and the text 0x0E; column 44, in the blank answer field after the arrow,
    // is 0x00.
    EXPECT_EQ(shown.bytes[attr_offset(1, 1)], 0x0A);
    EXPECT_EQ(shown.bytes[attr_offset(2, 2)], 0x0E);
    EXPECT_EQ(shown.bytes[attr_offset(2, 44)], 0x00);
    expect_scene();
}

TEST_F(WindowFilesTest, SaveNeedsBoxMode)
{
    // Without box mode the command rings once and returns without asking. Both queued keys stay
    // unread, so press_alt may not report success with an empty keyboard.
    ASSERT_FALSE(press_alt(scan_q, "3\r") && pc.keyboard.count == 0);
    EXPECT_EQ(pc.keyboard.count, 2);
    EXPECT_EQ(bell_count(), 1);
    EXPECT_FALSE(file_exists("pic.w3"));
    expect_scene();
}

TEST_F(WindowFilesTest, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    box = BoxRegion{true, 5, 11, 9, 30};
    write_file("pic.w3", "old");
    watch_waits();
    // Other keys beep and flash; an extended key passes unnoticed.
    type_text("3\r");
    type_extended(scan_f1);
    ASSERT_TRUE(press_alt(scan_q, "xn"));
    EXPECT_EQ(read_file("pic.w3"), "old");
    EXPECT_TRUE(shown_while_waiting(2, "Window 3 exists. Overwrite? (Y/N) ==>"));
    EXPECT_TRUE(shown_while_waiting(1, "Respond with Y or N please!", 1));
    EXPECT_EQ(bell_count(), 2);  // the question's bell, the beep for x
    expect_scene();

    // Only "y" replaces the file's three old bytes with the 204-byte window.
    ASSERT_TRUE(press_alt(scan_q, "3\ry"));
    EXPECT_EQ(read_file("pic.w3"), window_bytes(5, 11, 9, 30));
    expect_scene();
}

// A write that fails leaves the old file whole and says so, as a file that cannot be created does.
TEST_F(WindowFilesTest, FailedWritesSayCantOpenFile)
{
    box = BoxRegion{true, 5, 11, 9, 30};
    write_file("pic.w3", "old");
    watch_waits();
    {
        // Writes over 100 bytes fail while the limit exists, so the 204-byte window cannot be
        // written. The old file must survive, and no second file may be left behind.
        const FileSizeLimit limit(100);
        ASSERT_TRUE(press_alt(scan_q, "3\rY"));
    }
    EXPECT_EQ(read_file("pic.w3"), "old");
    EXPECT_TRUE(shown_while_waiting(2, "Can't open file"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              1);
    expect_scene();

    // The folder "nodir" does not exist, so the window file cannot be created at all.
    char program[] = "tessed";
    char directory_name[] = "nodir/pic";
    char* bad_argv[3] = {program, directory_name, nullptr};
    watch_waits();
    type_text("3\r");
    alt_command(scan_q, 2, bad_argv);
    EXPECT_TRUE(shown_while_waiting(2, "Can't open file"));
    expect_scene();
}

TEST_F(WindowFilesTest, RestoreLaysTheWindowAtTheCursor)
{
    // Taken from rows 1-5, columns 1-20; laid with its first cell at the cursor, with room
    // exactly to the screen's lower-right corner.
    write_file("pic.w7", window_bytes(1, 1, 5, 20));
    // From row 21, column 61 there are exactly 5 rows (21–25) and 20 columns (61–80), the stored
    // window's size.
    set_cursor(21, 61);
    ASSERT_TRUE(press_alt(scan_v, "7\r"));
    for (int row = 0; row < 5; row++)
        for (int column = 0; column < 20; column++) {
            ASSERT_EQ(cell_char(21 + row, 61 + column), pattern_char(1 + row, 1 + column));
            ASSERT_EQ(cell_attr(21 + row, 61 + column), pattern_attr(1 + row, 1 + column));
        }
    // Laying the window leaves the cursor where it was.
    EXPECT_EQ(cursor_position(), std::make_pair(21, 61));
    // The cursor goes back to the scene's position so that the check outside the laid rectangle
    // can pass.
    set_cursor(6, 12);
    expect_scene_except(21, 61, 25, 80);
    EXPECT_EQ(bell_count(), 0);
}

TEST_F(WindowFilesTest, WindowLargerThanTheRoomIsReported)
{
    write_file("pic.w7", window_bytes(1, 1, 5, 20));
    // From row 22 only rows 22 to 25 remain, so the room is 4 × 20 against the stored 5 × 20.
    set_cursor(22, 61);
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v, "7\r"));
    EXPECT_TRUE(shown_while_waiting(2, "Stored window = 5x20, Available at cursor = 4x20"));
    EXPECT_EQ(bell_count(), 1);
    EXPECT_EQ(cursor_position(), std::make_pair(22, 61));
    set_cursor(6, 12);
    expect_scene();

    // In box mode the room ends at the box's lower-right corner.
    box = BoxRegion{true, 5, 11, 9, 30};
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v, "7\r"));
    EXPECT_TRUE(shown_while_waiting(2, "Stored window = 5x20, Available at cursor = 4x19"));
    expect_scene();
}

TEST_F(WindowFilesTest, MissingWindowIsReportedWithTwoBells)
{
    // A missing window rings twice, so the count goes from 2 to 4 across the two attempts.
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v, "5\r"));
    EXPECT_TRUE(shown_while_waiting(2, "Can't find that window"));
    EXPECT_EQ(bell_count(), 2);
    expect_scene();

    // A directory of that name is no window file either.
    std::filesystem::create_directory("pic.w5");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v, "5\r"));
    EXPECT_TRUE(shown_while_waiting(2, "Can't find that window"));
    EXPECT_EQ(bell_count(), 4);
    expect_scene();
}

TEST_F(WindowFilesTest, OddFilesAreLaidOnlyWhereTheyFit)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<uint8_t, uint8_t>> cells;  // laid from the cursor, row by row
        int width;
        const char* message;
    };
    // Bytes missing from the file read as 255. An empty file is therefore corners 255,255,255,255,
    // a 1 × 1 window of one 255/255 cell. "\310" is 200, so corners 0 to 200 span 201 × 201, while
    // the room from 6, 12 is 20 rows (6–25) by 69 columns (12–80). A bottom row above the top row
    // lays nothing.
    const Case cases[] = {
        {"ends inside the cells: the rest reads as 255",
         std::string("\1\1\2\2AaB", 7),
         {{'A', 'a'}, {'B', 255}, {255, 255}, {255, 255}},
         2,
         nullptr},
        {"empty: one cell of 255", "", {{255, 255}}, 1, nullptr},
        {"inverted rows: nothing", std::string("\5\1\3\4", 4) + "xxxx", {}, 1, nullptr},
        {"corners out of range and too large",
         std::string("\0\0\310\310", 4),
         {},
         1,
         "Stored window = 201x201, Available at cursor = 20x69"},
        {"only the corners, of a 0-row window", std::string("\5\1\4\4", 4), {}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_editor();
        set_pattern_scene();
        write_file("pic.w1", c.bytes);
        watch_waits();
        ASSERT_TRUE(press_alt(scan_v, "1\r"));
        for (size_t i = 0; i < c.cells.size(); i++) {
            // Cells are laid from the cursor at 6, 12, with width cells in each row.
            const int row = 6 + static_cast<int>(i) / c.width;
            const int column = 12 + static_cast<int>(i) % c.width;
            EXPECT_EQ(cell_char(row, column), c.cells[i].first);
            EXPECT_EQ(cell_attr(row, column), c.cells[i].second);
        }
        if (c.message) {
            EXPECT_TRUE(shown_while_waiting(2, c.message));
        }
        // The excepted rectangle covers just the laid cells; with none laid it is the empty
        // 0,0,0,0 rectangle.
        expect_scene_except(6, 12, c.cells.empty() ? 0 : 6 + static_cast<int>(c.cells.size() - 1) / c.width,
                            c.cells.empty() ? 0 : 12 + c.width - 1);
    }
}

TEST_F(WindowFilesTest, QuestionMarkListsTheWindowFilesAndAsksAgain)
{
    // Only this picture's files with a plain number after ".w" are listed, in numeric order: 3, 7,
    // 42. "pic.wav", the leading-zero "pic.w07", "other.w1" and the directory are all left out.
    write_file("pic.w42", std::string(44, 'x'));
    write_file("pic.w3", std::string(204, 'x'));
    write_file("pic.w7", "abcd");
    write_file("pic.wav", "not a window");
    write_file("pic.w07", "not a window");
    write_file("other.w1", "not this picture's");
    std::filesystem::create_directory("pic.w5");
    // The queued answers are "?\r" for the listing, "x" to leave it, then "\r" to end the question
    // without restoring anything.
    type_when_waiting("?\r");
    type_when_waiting("x");
    type_when_waiting("\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v));
    expect_scene();
    EXPECT_EQ(bell_count(), 0);
    // The displays: the question, the listing until its key, the question again.
    const ScreenImage* shown = listing_shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(image_text(*shown, 3, 1, 7, 37),
              (std::vector<std::string>{
                  "pic.w3                      204 bytes", "pic.w7                        4 bytes",
                  "pic.w42                      44 bytes", "        3 File(s)                    ",
                  "                                     "}));
    // The listing is drawn in attribute 0x07, whatever the scene's colours.
    EXPECT_EQ(shown->bytes[attr_offset(3, 1)], 0x07);
    EXPECT_TRUE(shown_while_waiting(2, "Enter Window # to restore (0-99) ===>"));
    // The border keeps the scene's colour 3 after the listing.
    EXPECT_EQ(pc.adapter.border, 3);
}

// A replay in the file sandbox saves a window, lists it and lays it, with nothing on disk.
TEST_F(WindowFilesTest, SavedListedAndLaidInTheFileSandbox)
{
    // With the sandbox on, the window file is kept off the real disk; the directory count below
    // must be zero.
    dos_sandbox_on();
    box = BoxRegion{true, 5, 11, 9, 30};
    ASSERT_TRUE(press_alt(scan_q, "3\r"));
    // Box mode is cleared so that Alt-V restores at the cursor (6, 12) rather than into the box;
    // the window came from 5, 11.
    box = BoxRegion{};
    type_when_waiting("?\r");
    type_when_waiting("x");
    type_when_waiting("3\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v));
    const ScreenImage* shown = listing_shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(image_text(*shown, 3, 1, 3, 37)[0], "pic.w3                      204 bytes");
    for (int row = 0; row < 5; row++)
        for (int column = 0; column < 20; column++)
            ASSERT_EQ(cell_char(6 + row, 12 + column), pattern_char(5 + row, 11 + column));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              0);
}

TEST_F(WindowFilesTest, ListingTurnsPagesWithAKeyEach)
{
    for (int number = 0; number < 30; number++) write_file("pic.w" + std::to_string(number), "abcd");
    // The first Alt-Q runs with box mode off, so it rings and reads none of these keys. The second
    // uses them: "?\r" lists, "x" turns the page, "y" closes the listing, and "\r" ends the
    // question.
    type_when_waiting("?\rxy\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_q));  // box mode off: the listing is not reached
    EXPECT_EQ(bell_count(), 1);
    box = BoxRegion{true, 5, 11, 9, 30};
    ASSERT_TRUE(press_alt(scan_q));
    expect_scene();
    std::vector<std::string> pages;
    for (const ScreenImage& image : pictures_while_waiting())
        if (shows_listing(image))
            pages.push_back(image_text(image, 3, 1, 3, 8)[0] + "|" + image_text(image, 24, 1, 24, 9)[0] +
                            "|" + image_text(image, 25, 1, 25, 31)[0]);
    // Each page of the listing uses rows 3 to 24, so the first page holds the 22 names w0 to w21,
    // with the prompt on row 25. The second page starts at w22.
    EXPECT_EQ(pages, (std::vector<std::string>{"pic.w0  |pic.w21  |Press any key to continue . . .",
                                               "pic.w22 |         |                               "}));
    // The eight names w22 to w29 fill rows 3 to 10 of the second page, so the file count lands on
    // row 11.
    EXPECT_TRUE(shown_while_waiting(11, "       30 File(s)", 1));
}

// Where the picture lives in another folder its window files are listed from there, and no
// number of other files whose names begin like a window file's hides one.
TEST_F(WindowFilesTest, ListingOfAPictureInAFolderAmongManyLookalikes)
{
    std::filesystem::create_directory("sub");
    // The 300 "pic.w0_old_" names begin like a window file's name but must not be listed.
    for (int copy = 1; copy <= 300; copy++) write_file("sub/pic.w0_old_" + std::to_string(copy), "x");
    for (const int number : {0, 1, 10, 99}) write_file("sub/pic.w" + std::to_string(number), "abcd");
    // This file sits next to the program's current folder, not the picture's, so it must not
    // appear in the listing.
    write_file("pic.w5", "not the picture in sub");
    char program[] = "tessed";
    char picture[] = "sub/pic";
    char* sub_argv[3] = {program, picture, nullptr};
    type_when_waiting("?\r");
    type_when_waiting("x");
    type_when_waiting("\r");
    watch_waits();
    alt_command(scan_v, 2, sub_argv);
    const ScreenImage* shown = listing_shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(image_text(*shown, 3, 1, 7, 37),
              (std::vector<std::string>{
                  "sub/pic.w0                    4 bytes", "sub/pic.w1                    4 bytes",
                  "sub/pic.w10                   4 bytes", "sub/pic.w99                   4 bytes",
                  "        4 File(s)                    "}));
    expect_scene();
}

TEST_F(WindowFilesTest, ListingWithoutFilesAndInQuietPlayback)
{
    // With no window files, the listing shows "File not found" on row 3.
    type_when_waiting("?\rx\r");
    watch_waits();
    ASSERT_TRUE(press_alt(scan_v));
    EXPECT_TRUE(shown_while_waiting(3, "File not found", 1));
    expect_scene();

    // In quiet playback the keys are still consumed, but the listing is never drawn.
    key_source.quiet_playback = true;
    watch_waits();
    type_text("?\rx\r");
    ASSERT_TRUE(press_alt(scan_v));
    EXPECT_EQ(pc.keyboard.count, 0);
    for (const ScreenImage& image : pictures_while_waiting()) EXPECT_FALSE(shows_listing(image));
    expect_scene();
}

TEST_F(WindowFilesTest, QuietPlaybackDrawsNothing)
{
    key_source.quiet_playback = true;
    box = BoxRegion{true, 5, 11, 9, 30};
    write_file("pic.w3", "old");
    watch_waits();
    // The keys first answer "x" and then the out-of-range 100, each asking again, then 3 and "y"
    // to overwrite. The two restores below meet a missing window and a window too large at 22, 61.
    // In quiet playback none of these draws anything or rings.
    ASSERT_TRUE(press_alt(scan_q, "x\r100\r3\ry"));
    EXPECT_EQ(read_file("pic.w3"), window_bytes(5, 11, 9, 30));
    ASSERT_TRUE(press_alt(scan_v, "4\r"));
    set_cursor(22, 61);
    ASSERT_TRUE(press_alt(scan_v, "3\r"));
    set_cursor(6, 12);
    for (const ScreenImage& image : pictures_while_waiting()) EXPECT_TRUE(same_picture(before, image));
    EXPECT_EQ(bell_count(), 0);
    expect_scene();
}

}  // namespace

// Keys in, picture out: a frame made with Alt-W and taken by F4, text typed in it, the box saved
// as window 5 and, with box mode off, laid with Alt-V where it fits and in the screen's last
// cell, where it does not. The
// window file exists before the run, so the overwrite question comes in the recording and in
// both replays alike.
using WindowFilesJournalTest = EditorTest;

TEST_F(WindowFilesJournalTest, SavedAndRestored)
{
    write_file("pic.w5", "old");
    const std::string alt_w = extended_key(scan_w);
    const std::string alt_q = extended_key(scan_q);
    const std::string alt_v = extended_key(scan_v);
    const std::string page_down = extended_key(scan_page_down);
    using namespace journal_keys;
    // A frame from (1, 1) to (3, 5): the box is row 2, columns 2-4.
    std::string keys = alt_w + down + down + right + right + right + "\r" + down + right + f4 + "abc";
    // After the save with "y", F4 leaves box mode. Three downs bring the cursor to row 5 for the
    // first Alt-V. Page Down then moves to the screen's last position, where the window does not
    // fit and row 25 stays blank.
    keys += alt_q + "5\ry" + f4 + down + down + down + alt_v + "5\r" + page_down + alt_v + "5\r";
    const JournalPictures pictures = record_and_replay(keys);
    EXPECT_EQ(image_text(pictures.recorded, 1, 1, 6, 6),
              (std::vector<std::string>{"╔═══╗ ", "║abc║ ", "╚═══╝ ", "      ", " abc  ", "      "}));
    EXPECT_EQ(image_text(pictures.recorded, 25, 75, 25, 80), (std::vector<std::string>{"      "}));
    // The saved file holds the box corners 2,2,2,4, then 'a', 'b' and 'c', each with attribute 7.
    EXPECT_EQ(read_file("pic.w5"), std::string("\2\2\2\4", 4) +
                                       "a\x07"
                                       "b\x07"
                                       "c\x07");
    // The recording and both replays must end in the same picture.
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.quiet));
    EXPECT_TRUE(same_picture(pictures.recorded, pictures.visible));
}
