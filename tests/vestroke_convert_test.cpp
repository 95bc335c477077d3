// The conversion of a picture's cells into the exact ANSI byte stream.
#include <initializer_list>
#include <string>

#include "converter/vestroke.h"
#include "tests/harness.h"

namespace {

const std::string closing = "\x1b[0m\x1b[0m\x1b[37;40m";

struct Cell {
    uint8_t character;
    uint8_t attribute;
};

struct PictureCase {
    const char* name;
    std::initializer_list<Cell> leading;  // the first cells; the rest repeat the last one's attribute
    std::string bytes;                    // what the leading cells produce
};

// Leading cells, then blanks in the last leading attribute, so every case but its start is
// 2000 - n spaces and the closing sequences.
const PictureCase picture_cases[] = {
    {"blank picture", {{' ', 7}}, closing + " "},
    {"attribute 0 at the start", {{'A', 0}, {'B', 0}, {'C', 7}}, "AB" + closing + "C"},
    {"one change of attribute", {{'A', 7}, {'B', 7}, {'C', 0x1E}}, closing + "AB\x1b[0m\x1b[1m\x1b[33;44mC"},
    {"change and back", {{'A', 0x17}, {'B', 0}}, "\x1b[0m\x1b[0m\x1b[37;44mA\x1b[0m\x1b[0m\x1b[30;40mB"},
    {"bright", {{'X', 0x0C}}, "\x1b[0m\x1b[1m\x1b[31;40mX"},
    {"blink", {{'X', 0x82}}, "\x1b[0m\x1b[5m\x1b[32;40mX"},
    {"bright and blink", {{'X', 0xF9}}, "\x1b[5m\x1b[1m\x1b[34;47mX"},
    // The attribute byte's top bit is the blink bit: a background of 8-15 arrives as blink.
    {"background 8-15 reduced", {{'X', 0x84}}, "\x1b[0m\x1b[5m\x1b[31;40mX"},
    {"bell gets a space", {{7, 0}}, std::string("\x07 ", 2)},
    {"backspace", {{8, 0}}, " "},
    {"tab", {{9, 0}}, " "},
    {"line feed", {{10, 0}}, " "},
    {"carriage return", {{13, 0}}, " "},
    {"end of file mark", {{26, 0}}, " "},
    {"escape", {{27, 0}}, " "},
    {"zero passes unchanged", {{0, 0}}, std::string(1, '\0')},
    {"255 passes unchanged", {{255, 0}}, "\xff"},
    {"box drawing passes unchanged", {{201, 0}, {205, 0}, {187, 0}}, "\xc9\xcd\xbb"},
};

class VestrokeConvertTest : public PcTest {
protected:
    uint8_t cells[pc_screen_bytes] = {};

    void SetUp() override
    {
        PcTest::SetUp();
        ansi_output_reset(nullptr);
    }

    void lay(std::initializer_list<Cell> leading)
    {
        int i = 0;
        uint8_t attribute = 0;
        for (const Cell& cell : leading) {
            cells[i++] = cell.character;
            cells[i++] = attribute = cell.attribute;
        }
        while (i < pc_screen_bytes) {
            cells[i++] = ' ';
            cells[i++] = attribute;
        }
    }

    static std::string written()
    {
        return std::string(reinterpret_cast<const char*>(ansi_output.bytes), ansi_output.length);
    }
};

TEST_F(VestrokeConvertTest, SmallPicturesGiveTheirExactBytes)
{
    for (const PictureCase& c : picture_cases) {
        ansi_output_reset(nullptr);
        lay(c.leading);
        convert_picture(cells);
        const std::string expected = c.bytes + std::string(pc_cells - c.leading.size(), ' ') + closing;
        EXPECT_EQ(written(), expected) << c.name;
    }
}

TEST_F(VestrokeConvertTest, BlankPictureIsTheClosingSequencesAround2000Spaces)
{
    lay({{' ', 7}});
    convert_picture(cells);
    EXPECT_EQ(written(), closing + std::string(2000, ' ') + closing);
}

TEST_F(VestrokeConvertTest, TheWorstPictureFitsTheBufferAndAnAttributeChangeSetsABlackBorder)
{
    // Every cell a bell in an attribute different from its neighbour's.
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        cells[i] = 7;
        cells[i + 1] = (i / 2) % 2 ? 0xFF : 0x80;
    }
    set_border(5);
    convert_picture(cells);
    EXPECT_EQ(ansi_output.length, converted_picture_max);
    EXPECT_FALSE(ansi_output.failed);
    EXPECT_EQ(pc.adapter.border, 0);
}

TEST_F(VestrokeConvertTest, OutputHasNoLineBreaksOfItsOwn)
{
    for (int i = 0; i < pc_screen_bytes; i += 2) {
        cells[i] = static_cast<uint8_t>(i / 2);
        cells[i + 1] = static_cast<uint8_t>(i / 2 / 80);
    }
    convert_picture(cells);
    const std::string text = written();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
