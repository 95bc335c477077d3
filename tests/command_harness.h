// Alt commands run through the dispatcher, as the command loop runs them, on a display the test
// sets up; and the pictures their golden journals start from and end with.
#pragma once

#include <string>
#include <vector>

#include "tests/editor_harness.h"

class CommandTest : public EditorTest {
protected:
    // A blank display in light grey on black, the colours 7, 0, 0, the cursor at row 12,
    // column 40, box mode off with the box the whole screen.
    void SetUp() override;
    // Runs the Alt command of scan with these journal bytes typed (a 0 byte and the byte after it
    // make an extended key); false when the keys ran out before the command returned.
    bool press_alt(uint8_t scan, const std::string& keys = "");
};

// A CommandTest on the pattern: line style 1, the colours 14, 1, 3 and the cursor where the
// fixture puts it, with the display kept in before.
class PatternCommandTest : public CommandTest {
protected:
    PatternCommandTest(int row, int column) : cursor_row(row), cursor_column(column) {}
    void SetUp() override;
    // The pattern scene again, as after SetUp: for each case of a table, after fresh_editor.
    void set_pattern_scene();
    // The display is expected; else the rows that differ.
    ::testing::AssertionResult shows(const ScreenImage& expected);

    const int cursor_row;
    const int cursor_column;
    ScreenImage before;
};

// Text written into display memory from (row, column), every cell in one attribute.
void show_text(int row, int column, const std::string& text, uint8_t attribute = 0x07);

// A picture of spaces in light grey on black with these rows of text from row 1, column 1.
ScreenImage text_picture(const std::vector<std::string>& rows);
// The bytes of a picture file holding image, with the colours 7, 0, 0.
std::string picture_file_of(const ScreenImage& image);
