// The converter run on picture files the test writes.
#include "tests/vestroke_harness.h"

#include <cstdio>

#include "converter/vestroke.h"

// Resets the converter's stream after the PC's own setup, so each test starts with an empty
// in-memory stream.
void VestrokeTest::SetUp()
{
    PcTest::SetUp();
    ansi_output_reset(nullptr);
}

void VestrokeTest::TearDown()
{
    // Removes every recorded path, including one whose fopen failed; remove on a missing file just
    // returns an error.
    for (const std::string& file : files) std::remove(file.c_str());
}

std::string VestrokeTest::write_picture_file(const std::string& name, const std::string& bytes)
{
    const std::string path = ::testing::TempDir() + "vestroke_" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // EXPECT rather than ASSERT, so a failed open is reported while the path is still recorded and
    // returned.
    EXPECT_NE(file, nullptr);
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    files.push_back(path);
    return path;
}

int VestrokeTest::run(std::vector<std::string> arguments)
{
    std::vector<char*> argv = argv_of(arguments);
    int banner_row = 0;
    // run_vestroke reports its banner row through the reference, and that row is kept for the
    // later checks of the banner.
    const int status = run_vestroke(static_cast<int>(arguments.size()), argv.data(), banner_row);
    last_banner_row = banner_row;
    return status;
}

std::string VestrokeTest::written()
{
    return std::string(reinterpret_cast<const char*>(ansi_output.bytes), ansi_output.length);
}
