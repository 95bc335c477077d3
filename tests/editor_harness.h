// Editor test harness: a fresh virtual PC, screen library and editor for every test, run in a
// temporary directory of its own, and helpers that start the editor with a command line and
// read and write the files it works on.
#pragma once

#include <string>
#include <vector>

#include "tests/harness.h"

class EditorTest : public PcTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::string previous_directory;
    std::string directory;
};

// Starts the editor with these arguments (the program name is added in front). Returns -1
// when the test's keys ran out, or the exit code when the program ended.
int run_editor(std::vector<std::string> args);

// Files in the test's directory, as raw bytes.
void write_file(const std::string& name, const std::string& bytes);
std::string read_file(const std::string& name);
bool file_exists(const std::string& name);

// A picture file's bytes: 2000 cells of one character and attribute, then optional colours.
std::string picture_bytes(uint8_t character, uint8_t attribute);
std::string picture_bytes(uint8_t character, uint8_t attribute, uint8_t foreground, uint8_t background,
                          uint8_t border);
