// The terminal writer fed pictures the test composes, its output kept in memory to compare.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "term/terminal_picture.h"
#include "term/terminal_writer.h"

class TerminalWriterFixture : public ::testing::Test {
protected:
    // The terminal's sequences: the test sets them before it writes.
    TerminalSequences sequences{};
    // Large records: one of each for the whole test binary, reset by SetUp.
    TerminalShadow& shadow;
    TerminalPicture& picture;
    TerminalOutput& output;

    TerminalWriterFixture();
    // Nothing known of what the terminal shows; the output in memory.
    void SetUp() override;
    // A blank picture of rows x columns in light grey on black, the normal cursor at the top left.
    void blank(int rows, int columns);
    void put(int row, int column, TerminalCell cell, char glyph);
    void place_cursor(int row, int column, int look);
    // What the writer sends to bring the terminal to the picture.
    std::string write();
};
