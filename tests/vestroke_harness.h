// The converter run as the program runs it, on picture files the test writes, with its stream
// kept in memory.
#pragma once

#include <string>
#include <vector>

#include "tests/harness.h"

class VestrokeTest : public PcTest {
protected:
    // A fresh PC with the converter's stream kept in memory.
    void SetUp() override;
    // The files written are removed.
    void TearDown() override;
    // A file of these bytes in the test's temporary folder, named vestroke_<name>; its path.
    std::string write_picture_file(const std::string& name, const std::string& bytes);
    // Runs the converter with these arguments (the program's name first); its exit status.
    int run(std::vector<std::string> arguments);
    // The converter's stream so far.
    static std::string written();

    std::vector<std::string> files;
    int last_banner_row = 0;  // the row the last run's banner was on
};
