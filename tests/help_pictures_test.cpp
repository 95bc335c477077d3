// The shipped help pictures: valid pictures, what the generator makes now, copied beside the
// program in the build tree, and showing what they promise.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "screen/cells.h"
#include "screen/colours.h"

namespace {

// Each test over this list runs once per name, under SCOPED_TRACE, so a failure names its picture.
const char* const help_names[] = {"helpscrn", "helpscr2", "attrscrn", "charscrn"};

std::string file_bytes(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, so the size and content checks fail
    // rather than crash.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string shipped(const char* name)
{
    // The checked-in copy is read from the source tree that SOURCE_DIR names, not from the build
    // tree.
    return file_bytes(std::filesystem::path(SOURCE_DIR) / "pictures/help" / name);
}

uint8_t char_at(const std::string& picture, int row, int column)
{
    // cell_offset and attr_offset index the file exactly as they index display memory, so a
    // picture's bytes are laid out like the screen.
    return static_cast<uint8_t>(picture[cell_offset(row, column)]);
}

uint8_t attr_at(const std::string& picture, int row, int column)
{
    return static_cast<uint8_t>(picture[attr_offset(row, column)]);
}

std::string text_at(const std::string& picture, int row, int column, int length)
{
    std::string text;
    // There is no bounds check: callers keep column + length - 1 within 80.
    for (int i = 0; i < length; i++) text += static_cast<char>(char_at(picture, row, column + i));
    return text;
}

// Where a text stands at the start of a cell run, as row * 100 + column; 0 when nowhere.
int find_in(const std::string& picture, const std::string& text)
{
    const int length = static_cast<int>(text.size());
    // For example, a match at row 3, column 12 returns 312. Matches stay within one row and never
    // wrap to the next.
    for (int row = 1; row <= 25; row++)
        for (int column = 1; column + length - 1 <= 80; column++)
            if (text_at(picture, row, column, length) == text) return row * 100 + column;
    return 0;
}

TEST(HelpPictures, AreValidPicturesThatShowInReadableColours)
{
    for (const char* name : help_names) {
        SCOPED_TRACE(name);
        const std::string picture = shipped(name);
        // 4003 bytes are 80 × 25 cells of two bytes each, that is 4000, plus three trailing bytes.
        // Those three bytes are bounded to 0..31, 0..7 and 0..15.
        ASSERT_EQ(picture.size(), 4003u);
        EXPECT_LT(static_cast<uint8_t>(picture[4000]), 32);
        EXPECT_LT(static_cast<uint8_t>(picture[4001]), 8);
        EXPECT_LT(static_cast<uint8_t>(picture[4002]), 16);
    }
}

TEST(HelpPictures, AreWhatTheGeneratorMakesNow)
{
    std::error_code error;
    // Any folder left by an earlier run is removed first, so stale files cannot pass the
    // comparison. create_directory must report that it made the folder anew.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tessed-help-pictures-test";
    std::filesystem::remove_all(folder, error);
    ASSERT_TRUE(std::filesystem::create_directory(folder, error));
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string command = std::string("\"") + HELP_GENERATOR + "\" \"" + folder.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : help_names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(file_bytes(folder / name) == shipped(name))
            << "run the help_pictures target and check in pictures/help";
    }
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(folder, error);
}

TEST(HelpPictures, AreCopiedBesideTheProgramInTheBuildTree)
{
    // The build tree's copy is expected in a help folder next to the generator's executable.
    const std::filesystem::path beside = std::filesystem::path(HELP_GENERATOR).parent_path() / "help";
    for (const char* name : help_names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(file_bytes(beside / name) == shipped(name));
    }
}

TEST(HelpPictures, TheCharacterChartShowsEveryCodeBesideItsNumber)
{
    const std::string picture = shipped("charscrn");
    for (int code = 0; code < 256; code++) {
        char number[4];
        // "%3d" right-aligns, so code 7 becomes "  7". The glyph must stand at column + 4, one
        // blank after the number. The column limit of 76 keeps that glyph within 80.
        std::snprintf(number, sizeof number, "%3d", code);
        bool found = false;
        for (int row = 1; row <= 25 && !found; row++)
            for (int column = 1; column <= 76 && !found; column++)
                found =
                    text_at(picture, row, column, 3) == number && char_at(picture, row, column + 4) == code;
        EXPECT_TRUE(found) << "code " << code;
    }
}

TEST(HelpPictures, TheColourChartShowsEachAttributeInItsOwnColours)
{
    const std::string picture = shipped("attrscrn");
    for (int background = 0; background < 8; background++) {
        for (int foreground = 0; foreground < 16; foreground++) {
            // For example, background 1 and foreground 14 give 30, printed as "  30". A match
            // whose four cells carry the wrong attribute resets found, so the search goes on to
            // later occurrences.
            const int attribute = background * 16 + foreground;
            char number[5];
            std::snprintf(number, sizeof number, "%4d", attribute);
            bool found = false;
            for (int row = 1; row <= 25 && !found; row++) {
                for (int column = 1; column <= 77 && !found; column++) {
                    if (text_at(picture, row, column, 4) != number) continue;
                    found = true;
                    for (int i = 0; i < 4; i++)
                        found = found && attr_at(picture, row, column + i) == attribute;
                }
            }
            EXPECT_TRUE(found) << "attribute " << attribute;
        }
    }
    EXPECT_NE(find_in(picture, "Alt-C"), 0);
    EXPECT_NE(find_in(picture, "Axxx"), 0);
}

TEST(HelpPictures, TheAltKeyScreenHasOneLinePerLetter)
{
    const std::string picture = shipped("helpscr2");
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        // The two trailing spaces match a letter in the key column, such as "Alt-Q  ", and not the
        // same text inside a sentence.
        const std::string key = std::string("Alt-") + letter + "  ";
        EXPECT_NE(find_in(picture, key), 0) << key;
    }
    EXPECT_NE(find_in(picture, "Alt-X  exit"), 0);
    EXPECT_NE(find_in(picture, "Alt-S  save the picture"), 0);
}

TEST(HelpPictures, TheKeyScreenNamesTheFunctionAndBoxKeys)
{
    const std::string picture = shipped("helpscrn");
    // The trailing spaces keep "F1 " from matching inside "F10" and "Ins " from matching other
    // words.
    const char* const keys[] = {"F1 ", "F2 ",  "F3 ",       "F4 ",       "F5 ",       "F6 ",  "F7 ", "F8 ",
                                "F9 ", "F10 ", "Ctrl-PgUp", "Ctrl-PgDn", "Shift-Tab", "Ins ", "Del "};
    for (const char* key : keys) EXPECT_NE(find_in(picture, key), 0) << key;
}

// Terminals that keep F1 or F10 for themselves, and Shift with the cursor keys, which the box
// and paint modes read as the keypad's digits: both screens of keys name them.
TEST(HelpPictures, TheKeyScreensNameTheAltDigitAndShiftArrowKeys)
{
    for (const char* name : {"helpscrn", "helpscr2"}) {
        SCOPED_TRACE(name);
        const std::string picture = shipped(name);
        EXPECT_NE(find_in(picture, "Alt-1 to Alt-0"), 0);
        EXPECT_NE(find_in(picture, "F1 to F10"), 0);
        EXPECT_NE(find_in(picture, "Shift+arrows"), 0);
    }
    EXPECT_NE(find_in(shipped("helpscrn"), "8 4 6 2"), 0);
}

TEST(HelpPictures, TheKeyScreensNameUndoAndRedo)
{
    EXPECT_NE(find_in(shipped("helpscrn"), "Alt-Bksp or Alt--: undo; Alt-=: redo."), 0);
    EXPECT_NE(find_in(shipped("helpscr2"), "Undone Alt-S/Q/T files stay"), 0);
}

}  // namespace
