// Editor test harness.
#include "tests/editor_harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "editor/startup.h"

void EditorTest::SetUp()
{
    PcTest::SetUp();
    editor_reset();
    char current[4096] = {};
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    previous_directory = current;
    char pattern[] = "/tmp/tessed-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    ASSERT_EQ(chdir(directory.c_str()), 0);
}

void EditorTest::TearDown()
{
    // Streams the editor left open point into the directory about to go.
    editor_reset();
    if (chdir(previous_directory.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous_directory;
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

int run_editor(std::vector<std::string> args)
{
    args.insert(args.begin(), "tessed");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    try {
        start_editor(static_cast<int>(args.size()), argv.data());
    } catch (const KeysExhausted&) {
        return -1;
    } catch (const ProgramEnded& ended) {
        return ended.code;
    }
}

void write_file(const std::string& name, const std::string& bytes)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

std::string picture_bytes(uint8_t character, uint8_t attribute)
{
    std::string bytes;
    for (int i = 0; i < 2000; i++) {
        bytes += static_cast<char>(character);
        bytes += static_cast<char>(attribute);
    }
    return bytes;
}

std::string picture_bytes(uint8_t character, uint8_t attribute, uint8_t foreground, uint8_t background,
                          uint8_t border)
{
    std::string bytes = picture_bytes(character, attribute);
    bytes += static_cast<char>(foreground);
    bytes += static_cast<char>(background);
    bytes += static_cast<char>(border);
    return bytes;
}
