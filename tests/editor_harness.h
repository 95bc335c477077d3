// Editor test harness: a fresh virtual PC, screen library and editor for every test, run in a
// temporary directory of its own, and helpers that start the editor with a command line and
// read and write the files it works on.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "term/key_decoder.h"
#include "tests/harness.h"

class EditorTest : public PcTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::string previous_directory;
    std::string directory;
};

// A fresh virtual PC, screen library and editor, with the editor's test binding: what every
// test starts from, and what a test that runs the editor more than once calls between runs.
void fresh_editor();

// Starts the editor with these arguments (the program name is added in front). Returns -1
// when the test's keys ran out, or the exit code when the program ended.
int run_editor(std::vector<std::string> args);

// Runs the Alt command of scan as the command loop does (in_alt_command set), with the command
// line tessed name; the result of run_until_keys_run_out.
int run_alt_command(uint8_t scan, const std::string& name = "pic");

// The key source recording into pic.8j, or playing these bytes back from it (quiet: /N).
void start_recording();
void start_playback(const std::string& bytes, bool quiet = false);

// A journal's bytes of an extended key: 0, then the scan code.
std::string extended_key(uint8_t scan);

// The journal bytes of the keys that the tests of the box and its commands type most.
namespace journal_keys {
inline const std::string up = extended_key(scan_up);
inline const std::string down = extended_key(scan_down);
inline const std::string left = extended_key(scan_left);
inline const std::string right = extended_key(scan_right);
inline const std::string home = extended_key(scan_home);
inline const std::string f4 = extended_key(scan_f4);
inline const std::string f6 = extended_key(scan_f6);
inline const std::string f7 = extended_key(scan_f7);
inline const std::string f8 = extended_key(scan_f8);
}  // namespace journal_keys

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
// A mouse report, turned into keys when its turn comes, by the state the editor published then.
void mouse_when_waiting(const MouseReport& report);

// Journal bytes as typed keys: a 0 byte and the byte after it make one extended key.
void type_journal(const std::string& bytes);

// Golden journals. The picture a journal draws, three ways: typed in record mode on pic.8d (the
// given picture file's bytes, or a new blank picture when empty), then the journal that run
// wrote replayed from its starting picture quietly (/N) and visibly (/P). Each is the display as
// the last key left it. The run ends with an Alt-A, which does nothing, because playback holds
// the journal's last byte back.
struct JournalPictures {
    ScreenImage recorded;
    ScreenImage quiet;
    ScreenImage visible;
};
JournalPictures record_and_replay(const std::string& keys, const std::string& picture_file = "");

// The characters of rows first..last of an image, one line of text per row (trailing blanks
// kept), for expectations written as a picture.
std::string picture_rows(const ScreenImage& image, int first = 1, int last = 25);
// Two pictures the same, cell for cell; else every row that differs, both ways, as text with
// the first differing cell's character and attribute.
::testing::AssertionResult same_picture(const ScreenImage& expected, const ScreenImage& actual);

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
