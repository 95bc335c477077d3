// The importer of the art scene's files: what each format's bytes become in the picture, how
// the format and the width are found, and what the notes say about what did not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "art/art_export.h"
#include "art/art_import.h"

namespace {

// Takes an explicit length so that embedded NULs, as in the three bytes a, NUL, b, stay in the
// string.
std::string bytes_of(const char* text, size_t length) { return std::string(text, length); }

// Fails the test, naming the file, unless the bytes import, and returns the result either way.
ArtImport import(const std::string& bytes, const char* name, ArtRequest request = {})
{
    ArtImport result;
    EXPECT_EQ(art_import(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name, request, result),
              ImportResult::imported)
        << name;
    return result;
}

// The characters of a picture row (1-based), trailing spaces cut.
std::string row_text(const ArtImport& art, int row)
{
    // Cells are a character then an attribute, so row r, 0-based column c sits at ((r - 1) *
    // pc_columns + c) * 2. On an all-blank row, find_last_not_of gives npos, and npos + 1 wraps to
    // 0, giving the empty string.
    std::string text;
    for (int column = 0; column < pc_columns; column++)
        text += static_cast<char>(art.canvas.cells[((row - 1) * pc_columns + column) * 2]);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

uint8_t attribute_at(const ArtImport& art, int row, int column)
{
    // The attribute is the byte after the character: row 1, column 80 is index 79 * 2 + 1 = 159.
    return art.canvas.cells[((row - 1) * pc_columns + column - 1) * 2 + 1];
}

std::string sauce_trailer(uint8_t data_type, uint8_t file_type, int width, int height, uint32_t size,
                          uint8_t flags = 0)
{
    uint8_t trailer[sauce_trailer_bytes];
    // A fixed date keeps the trailer identical on every run.
    sauce_write(sauce_record(data_type, file_type, width, height, size, flags, {2026, 1, 1}), trailer);
    return std::string(reinterpret_cast<const char*>(trailer), sizeof trailer);
}

TEST(ArtImport, TextArtLaysItsCharactersAsItsConsoleShowsThem)
{
    // Each case imports one file and checks its first three rows. In the cursor case, ESC[2;3H
    // puts x at row 2, column 3. ESC[A goes up to row 1, column 4 for y. ESC[2B goes down two to
    // row 3, column 5 for z. ESC[5D goes left five to column 1 for w.
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        std::string rows[3];
    } cases[] = {
        {"80 characters, CR LF: DOS has wrapped, a blank row",
         "a.ans",
         std::string(80, 'A') + "\r\nB",
         {std::string(80, 'A'), "", "B"}},
        {"80 characters, LF: a terminal waits with the wrap",
         "a.ans",
         "\xe2\x94\x80" + std::string(79, 'A') + "\nB",
         {"\xc4" + std::string(79, 'A'), "B", ""}},
        {"a bare LF moves down only under DOS", "a.ans", "ab\ncd", {"ab", "  cd", ""}},
        {"a bare LF ends a line of plain text", "a.nfo", "ab\ncd", {"ab", "cd", ""}},
        {"a tab goes to the next multiple of 8",
         "a.ans",
         "abc\tX\t\tY",
         {"abc     X               Y", "", ""}},
        {"BEL does nothing, BS steps back",
         "a.ans",
         "ab\x07"
         "c\x08"
         "d",
         {"abd", "", ""}},
        {"CR returns to column 1", "a.ans", "abc\rX", {"Xbc", "", ""}},
        {"ESC[s and ESC[u", "a.ans", "\x1b[sHELLO\x1b[uJ", {"JELLO", "", ""}},
        {"SUB ends the art",
         "a.ans",
         "ab\x1a"
         "cd",
         {"ab", "", ""}},
        {"cursor position and moves", "a.ans", "\x1b[2;3Hx\x1b[Ay\x1b[2Bz\x1b[5Dw", {"   y", "  x", "w   z"}},
        {"ESC[2J throws away what came before", "a.ans", "gone\x1b[2Jnew", {"new", "", ""}},
        {"PCBoard codes; an @ that starts none stays", "a.pcb", "x@CLS@@X1Fhi@Xzz@", {"hi@Xzz@", "", ""}},
        {"a character code page 437 lacks is '?'",
         "a.ans",
         "snow \xe2\x98\x83 \xc3\xa9",
         {"snow ? \x82", "", ""}},
        {"a terminal's tab stops at the last column",
         "a.ans",
         "\xc3\xa9" + std::string(76, ' ') + "\t\tZ",
         {"\x82" + std::string(78, ' ') + "Z", "", ""}},
    };
    // In the tab case, abc ends at column 3, the tab moves to column 9 for X, and two more tabs
    // reach column 25 for Y.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtImport art = import(c.bytes, c.name);
        for (int row = 0; row < 3; row++) EXPECT_EQ(row_text(art, row + 1), c.rows[row]) << "row " << row + 1;
    }
}

TEST(ArtImport, ANulIsTheCellCharacterZero)
{
    // A NUL byte neither ends the data nor is dropped: the second cell's character, cells[2], is
    // 0, and b follows in the third cell.
    const ArtImport art = import(bytes_of("a\0b", 3), "a.ans");
    EXPECT_EQ(art.canvas.cells[0], 'a');
    EXPECT_EQ(art.canvas.cells[2], 0);
    EXPECT_EQ(art.canvas.cells[4], 'b');
}

TEST(ArtImport, ColoursBecomeAttributes)
{
    // The background is the high four bits and the foreground the low four. 0x1C is blue behind
    // bright red, and the reverse case 0x49 is red behind bright blue, with the bright bit staying
    // on the foreground.
    struct Case {
        const char* what;
        std::string bytes;
        uint8_t attribute;
        bool approximated;
        bool bright_backgrounds;
    } cases[] = {
        {"nothing set", "X", 0x07, false, false},
        {"bold red on blue", "\x1b[1;31;44mX", 0x1C, false, false},
        {"blink", "\x1b[5;32mX", 0x82, false, false},
        {"reverse keeps the bright bit on the foreground", "\x1b[1;31;44;7mX", 0x49, false, false},
        {"reset", "\x1b[1;31m\x1b[0mX", 0x07, false, false},
        {"normal intensity, default colours", "\x1b[1;35;46m\x1b[22;39;49mX", 0x07, false, false},
        {"aixterm's bright foreground", "\x1b[93mX", 0x0E, false, false},
        {"aixterm's bright background", "\x1b[104mX", 0x97, false, true},
        {"256 colours: the first 16 exactly", "\x1b[38;5;9mX", 0x0C, false, false},
        {"256 colours: the cube, nearest", "\x1b[38;5;196mX", 0x04, true, false},
        {"24-bit, nearest", "\x1b[38;2;250;250;90;48;2;0;0;160mX", 0x1E, true, false},
        {"PabloDraw's 24-bit", "\x1b[1;170;85;0t\x1b[0;0;170;0tX", 0x26, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtImport art = import(c.bytes, "a.ans");
        EXPECT_EQ(attribute_at(art, 1, 1), c.attribute);
        // Within these cases, approximated is true just where a colour took the nearest PC colour.
        // bright_backgrounds is true just for the bright background.
        EXPECT_EQ(art.canvas.approximated, c.approximated);
        EXPECT_EQ(art.canvas.bright_backgrounds, c.bright_backgrounds);
    }
}

TEST(ArtImport, EraseInLineBlanksInTheBackgroundColour)
{
    // The input is abcdef, then a blue background, three steps left to column 4, and erase to the
    // end. Column 3 keeps 0x07, while columns 4 to 80 become blanks in 0x17: blue behind colour 7.
    const ArtImport art = import("abcdef\x1b[44m\x1b[3D\x1b[K", "a.ans");
    EXPECT_EQ(row_text(art, 1), "abc");
    EXPECT_EQ(attribute_at(art, 1, 3), 0x07);
    EXPECT_EQ(attribute_at(art, 1, 4), 0x17);
    EXPECT_EQ(attribute_at(art, 1, 80), 0x17);
}

TEST(ArtImport, TheFormatComesFromSauceThenTheNameThenTheContent)
{
    // A whole screen of one repeated byte, which the name picture.8d must make a BIN.
    const std::string cells(pc_screen_bytes, '\x1e');
    const std::string ansi = "\x1b[31mred";
    struct Case {
        const char* name;
        std::string bytes;
        ArtFormat format;
    } cases[] = {
        {"art", ansi + sauce_trailer(sauce_binary_text, 40, 80, 25, ansi.size()), ArtFormat::bin},
        {"art.bin", ansi + sauce_trailer(sauce_character, sauce_ansi, 80, 1, ansi.size()), ArtFormat::ansi},
        {"art.XB", "XBIN\x1a" + std::string("\x50\0\x01\0\x10\0", 6) + "a\x07", ArtFormat::xbin},
        {"ART.ANS", "plain", ArtFormat::ansi},
        {"art.asc", "plain", ArtFormat::text},
        {"art.asc", "\xe2\x95\x94 box", ArtFormat::ansi_utf8},
        {"art.pcb", "@X1Fhi", ArtFormat::pcboard},
        {"picture.8d", cells, ArtFormat::bin},
        {"art", ansi, ArtFormat::ansi},
        {"art", "@X4Ehi", ArtFormat::pcboard},
        {"art", "just words\r\n", ArtFormat::text},
        {"art", "\xe2\x94\x80 \x1b[1m", ArtFormat::ansi_utf8},
        {"art", "XBIN\x1a" + std::string("\x50\0\x01\0\x10\0", 6) + "a\x07", ArtFormat::xbin},
    };
    // The first two cases show SAUCE winning over the name: art with ANSI content is a BIN because
    // its record says so, and art.bin is ANSI. The cases named art alone fall back to the content.
    for (const Case& c : cases) {
        // The trace names the file and its first eight bytes.
        SCOPED_TRACE(c.name + (" " + c.bytes.substr(0, 8)));
        EXPECT_EQ(import(c.bytes, c.name).format, c.format);
    }
}

TEST(ArtImport, WhatCannotBeImportedIsRefused)
{
    // Among the refusals, a SAUCE trailer with its first byte cut off counts as empty. The short
    // XBIN, ADF and IDF files count as malformed.
    struct Case {
        const char* name;
        std::string bytes;
        ImportResult result;
    } cases[] = {
        {"a.ans", "", ImportResult::empty},
        {"a.ans", sauce_trailer(sauce_character, sauce_ansi, 80, 25, 0).substr(1), ImportResult::empty},
        {"noise", "\x01\x02\x03\x04", ImportResult::unknown_format},
        {"a.xb", "XBIN\x1a\x50", ImportResult::malformed},
        {"a.xb", "XBIN\x1a" + std::string("\x50\0\x01\0\x10\x01", 6) + "short palette",
         ImportResult::malformed},
        {"a.adf", "\x01 too short", ImportResult::malformed},
        {"a.idf",
         "\x04"
         "1.4 too short",
         ImportResult::malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtImport art;
        EXPECT_EQ(
            art_import(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.name, {}, art),
            c.result);
    }
}

// A BIN's width: SAUCE's, else 160, except for exactly one 80x25 screen; --width over both.
TEST(ArtImport, ABinsWidthAndHeight)
{
    std::string screen;
    std::string second;
    // Two screens of cells, letters a-z and A-Z with attribute 0x07, so a cell's character shows
    // which screen and which place it came from.
    for (int i = 0; i < pc_cells; i++) {
        screen += {static_cast<char>('a' + i % 26), '\x07'};
        second += {static_cast<char>('A' + i % 26), '\x07'};
    }
    // two holds the 8000 bytes of the labels. Without SAUCE or a width it is read 160 wide and cut
    // on the right.
    const std::string two = screen + second;
    struct Case {
        const char* what;
        std::string bytes;
        ArtRequest request;
        int width;
        int rows;
        bool cut;
        std::string row_25;
    } cases[] = {
        {"4000 bytes", screen, {}, 80, 25, false, row_text(import(screen, "s.bin"), 25)},
        {"8000 bytes", two, {}, 160, 25, true, ""},
        {"8000 bytes with SAUCE",
         two + sauce_trailer(sauce_binary_text, 40, 80, 50, 8000),
         {},
         80,
         50,
         false,
         ""},
        {"8000 bytes, from row 25",
         two + sauce_trailer(sauce_binary_text, 40, 80, 50, 8000),
         {25, 0},
         80,
         50,
         false,
         ""},
        {"8000 bytes, --width 80", two, {0, 80}, 80, 50, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArtImport art = import(c.bytes, "art.bin", c.request);
        EXPECT_EQ(art.width, c.width);
        EXPECT_EQ(art.canvas.rows, c.rows);
        EXPECT_EQ(art.canvas.cut_right, c.cut);
    }
    // Row 26 of the art on the first row: the second screen's first cell.
    const ArtImport lower = import(two, "art.bin", {25, 80});
    EXPECT_EQ(lower.canvas.cells[0], 'A');
    // At 160 columns the first picture row holds the file's first 80 cells of 160.
    const ArtImport wide = import(two, "art.bin");
    EXPECT_EQ(wide.canvas.cells[2 * 79], screen[2 * 79]);
    EXPECT_EQ(wide.canvas.cells[2 * 80], screen[2 * 160]);
}

TEST(ArtImport, XbinWrittenComesBackCellForCellCompressedOrNot)
{
    uint8_t repeating[pc_screen_bytes];
    uint8_t every[pc_screen_bytes];
    // repeating keeps its character for 100 cells and its attribute at 0x4E except at multiples of
    // 7, so it has runs to compress. every changes both at each cell and is expected to be written
    // uncompressed.
    for (int i = 0; i < pc_cells; i++) {
        repeating[2 * i] = static_cast<uint8_t>(i / 100);
        repeating[2 * i + 1] = static_cast<uint8_t>(i % 7 == 0 ? 0x1F : 0x4E);
        every[2 * i] = static_cast<uint8_t>(i);
        every[2 * i + 1] = static_cast<uint8_t>(i * 7 + i / 256);
    }
    for (auto [cells, compressed] : {std::pair{repeating, true}, std::pair{every, false}}) {
        for (bool ice : {false, true}) {
            uint8_t xbin[xbin_picture_max];
            const int length = write_xbin(cells, ice, xbin);
            // Byte 10 of what write_xbin produced carries the flags, and ice must set the
            // non-blink flag.
            EXPECT_EQ((xbin[10] & xbin_flag_compressed) != 0, compressed);
            EXPECT_EQ((xbin[10] & xbin_flag_non_blink) != 0, ice);
            // Compressed output must come in under pc_screen_bytes. Uncompressed output must be
            // the header plus exactly those cell bytes.
            EXPECT_EQ(compressed ? length < pc_screen_bytes : length == xbin_header_bytes + pc_screen_bytes,
                      true);
            const ArtImport art = import(std::string(reinterpret_cast<char*>(xbin), length), "back.xb");
            // Reading the file back must give every cell byte for byte, and give the ice flag back
            // as bright_backgrounds.
            EXPECT_EQ(std::memcmp(art.canvas.cells, cells, pc_screen_bytes), 0) << compressed << ice;
            EXPECT_EQ(art.canvas.bright_backgrounds, ice);
        }
    }
}

// An IDF marks a run with the word 1; a cell of character 1 with another attribute is a cell.
TEST(ArtImport, IdfRunsAndTheirMarker)
{
    std::string idf = std::string(
        "\x04"
        "1.4\0\0\0\0\x4f\0\0\0",
        12);
    idf += std::string("\x01\x07", 2) + std::string("\x01\0\x03\0x\x1e", 6) + "y\x2f";
    idf += std::string(4096, '\0');
    for (int i = 0; i < 16; i++) idf += {"\0\0\x2a\x2a"[i & 3], static_cast<char>(i & 2 ? 42 : 0), '\0'};
    const ArtImport art = import(idf, "a.idf");
    // The expected row keeps the character-1 cell as a cell, then three x from the run, then y.
    EXPECT_EQ(row_text(art, 1), "\x01xxxy");
    EXPECT_EQ(art.canvas.approximated, true);  // that palette is not the PC's
}

TEST(ArtImport, TheNotesSayWhatThePictureCouldNotHold)
{
    std::string tall;
    // Sixty rows, each in blink with a 256-colour foreground, then a 100-character row, give 61
    // rows. SAUCE adds 100 columns and the iCE flag, so all four notes appear.
    for (int row = 0; row < 60; row++) tall += "\x1b[5;38;5;100mrow " + std::to_string(row) + "\r\n";
    tall += std::string(100, 'w');
    const std::string art =
        tall + sauce_trailer(sauce_character, sauce_ansi, 100, 61, tall.size(), sauce_flag_ice);
    // From row 30, the picture holds rows 31 to 55 of the art, as the first note says.
    const ArtRequest request{30, 0};
    const ArtImport result = import(art, "tall.ans", request);
    ArtNotes notes;
    art_import_notes(result, "tall.ans", request, "vestroke", notes);
    EXPECT_EQ(
        std::string(notes.text),
        "vestroke: tall.ans: it has 61 rows; the picture holds rows 31-55 (--from-row N takes rows N+1 to "
        "N+25)\n"
        "vestroke: tall.ans: it is 100 columns wide; columns 81-100 are cut off (a picture is 80 wide; "
        "--width W sets a wrong width right)\n"
        "vestroke: tall.ans: it has colours beyond the 16 PC colours (24-bit, 256 or its own palette); each "
        "took the nearest PC colour\n"
        "vestroke: tall.ans: it means bright backgrounds (iCE colours) where this editor shows blinking "
        "cells; "
        "the cells keep their attributes, and vestroke --ice draws them bright\n");

    // The same notes buffer is reused: an art that fits must leave its text empty, so each call
    // replaces what the one before wrote.
    const ArtImport small = import("hi", "a.ans");
    art_import_notes(small, "a.ans", {}, "tessed", notes);
    EXPECT_EQ(std::string(notes.text), "");
    // The one-row art read from row 40 leaves nothing to show, and the note says so.
    const ArtImport past = import("hi", "a.ans", {40, 0});
    art_import_notes(past, "a.ans", {40, 0}, "tessed", notes);
    EXPECT_EQ(std::string(notes.text),
              "tessed: a.ans: it has 1 rows; --from-row 40 is past its end, so the picture is blank\n");
}

TEST(ArtImport, SceneFilesAreKnownByTheirRecordOrTheirName)
{
    const std::string text = "words";
    const std::string with_record = text + sauce_trailer(sauce_character, sauce_ascii, 80, 1, text.size());
    auto scene = [](const std::string& bytes, const char* name) {
        return is_scene_file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
    };
    // A record is enough without a known name. Without one, the extension decides regardless of
    // case and of dots in the directory. A name that is only an extension, a trailing .bak, or .8d
    // does not make a scene file.
    EXPECT_TRUE(scene(with_record, "notes"));
    EXPECT_TRUE(scene(text, "demo.ans"));
    EXPECT_TRUE(scene(text, "dir.x/GREETS.NFO"));
    EXPECT_FALSE(scene(text, "notes.txt.bak"));
    EXPECT_FALSE(scene(text, "picture.8d"));
    EXPECT_FALSE(scene(text, ".ans"));
}

}  // namespace
