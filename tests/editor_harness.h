// Editor test harness: a fresh virtual PC, screen library and editor for every test, run in a
// temporary directory of its own, and helpers that start the editor with a command line and
// read and write the files it works on.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <functional>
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

// Starts the command loop itself, with the command line tessed pic; returns when the keys ran
// out (-1) or the program ended (its exit code).
int run_command_loop();

// The test binding plus the delivery of the keys below; EditorTest installs it, a test that
// resets the PC mid-way installs it again.
void install_editor_test_binding();

// Keys that arrive one at a time, each only once the program waits for a key and none is left:
// they outlast the draining of keys typed ahead and a playback's keyboard check. before runs first, at that
// moment (a test's way to change state between the loop's preparation and the key).
void type_when_waiting(const std::string& keys, std::function<void()> before = {});
void type_extended_when_waiting(uint8_t scan);
void type_keys_when_waiting(const std::vector<PcKey>& keys);

// Bell characters written to the console so far: beep() and the bell of put_char.
int bell_count();

// Files in the test's directory, as raw bytes.
void write_file(const std::string& name, const std::string& bytes);
std::string read_file(const std::string& name);
bool file_exists(const std::string& name);

// A picture file's bytes: 2000 cells of one character and attribute, then optional colours.
std::string picture_bytes(uint8_t character, uint8_t attribute);
std::string picture_bytes(uint8_t character, uint8_t attribute, uint8_t foreground, uint8_t background,
                          uint8_t border);

// While it lives, no file may grow past bytes: a write beyond fails as on a full disk (the
// signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous = {};
    void (*previous_handler)(int) = nullptr;
};
