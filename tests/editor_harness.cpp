// Editor test harness.
#include "tests/editor_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "commands/alt_dispatch.h"
#include "editor/command_loop.h"
#include "editor/startup.h"
#include "pc/scan_codes.h"
#include "session/key_source.h"

namespace {

// Keys held back for editor_fetch_keys, filled by type_when_waiting, type_extended_when_waiting
// and type_keys_when_waiting, and emptied by install_editor_test_binding so no key carries over
// from an earlier run.
std::deque<PcKey> late_keys;
// A one-shot action run just before the next held-back key is delivered; cleared once it has run.
std::function<void()> before_late_keys;

// Serves the keys of type_when_waiting one at a time, each when the program blocks for a key
// and none is waiting, so no keyboard check or draining of typed-ahead keys can take them.
bool editor_fetch_keys(bool block)
{
    // A key is released only on a blocking fetch with the keyboard empty, and only one per call,
    // so non-blocking keyboard checks and the draining of typed-ahead keys never see these keys.
    if (block && pc.keyboard.count == 0 && !late_keys.empty()) {
        if (before_late_keys) {
            // Copied and cleared before it is called, so the action runs once, and a new action it
            // sets through type_when_waiting survives for a later key.
            const std::function<void()> action = before_late_keys;
            before_late_keys = nullptr;
            action();
        }
        pc_push_key(late_keys.front().character, late_keys.front().scan);
        late_keys.pop_front();
    }
    // True also for keys typed ahead the ordinary way, which are served before any held-back key.
    return pc.keyboard.count > 0;
}

}  // namespace

void fresh_editor()
{
    fresh_pc();
    // The PC is made fresh first and the editor binding is installed last, so its fetch_keys
    // replacement is the one left in place.
    editor_reset();
    install_editor_test_binding();
}

void EditorTest::SetUp()
{
    PcTest::SetUp();
    fresh_editor();
    // A working directory longer than the buffer makes getcwd fail, and the assertion stops the
    // test.
    char current[4096] = {};
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    previous_directory = current;
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array rather than a
    // string literal.
    char pattern[] = "/tmp/tessed-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
    // From here every relative name the editor and helpers use, such as pic.8d and pic.8j, lands
    // in the temporary directory.
    ASSERT_EQ(chdir(directory.c_str()), 0);
}

void EditorTest::TearDown()
{
    // Streams the editor left open point into the directory about to go.
    editor_reset();
    // A failed return is reported, but the directory is still removed.
    if (chdir(previous_directory.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous_directory;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

void install_editor_test_binding()
{
    install_test_binding();
    late_keys.clear();
    before_late_keys = nullptr;
    // Only fetch_keys is replaced; the rest of the binding is what install_test_binding set.
    pc_binding.fetch_keys = editor_fetch_keys;
}

int run_editor(std::vector<std::string> args)
{
    // args is taken by value, so the caller's vector is untouched; argv points into these strings,
    // which outlive the run because the lambda captures by reference. run_editor({"pic"}) starts
    // the editor with argc 2.
    args.insert(args.begin(), "tessed");
    std::vector<char*> argv = argv_of(args);
    return run_until_keys_run_out([&] { start_editor(static_cast<int>(args.size()), argv.data()); });
}

int run_command_loop()
{
    std::string program = "tessed";
    std::string name = "pic";
    // The strings are locals so data() yields writable char pointers; argv ends in a null pointer,
    // which argc leaves out.
    char* argv[] = {program.data(), name.data(), nullptr};
    return run_until_keys_run_out([&] { command_loop(2, argv); });
}

int run_alt_command(uint8_t scan, const std::string& name)
{
    std::string program = "tessed";
    // A copy because argv needs a writable char pointer and name is const.
    std::string picture = name;
    char* argv[] = {program.data(), picture.data(), nullptr};
    return run_until_keys_run_out([&] { alt_command(scan, 2, argv); });
}

void start_recording()
{
    std::snprintf(key_source.journal_name, sizeof key_source.journal_name, "pic.8j");
    // "wb" empties any journal already there, so recording starts from no bytes.
    key_source.journal = std::fopen(key_source.journal_name, "wb");
    ASSERT_NE(key_source.journal, nullptr);
    key_source.recording = true;
}

void start_playback(const std::string& bytes, bool quiet)
{
    // The bytes go to disk first; the key source then reads them, starting at position 0 with
    // their count as the journal's length.
    write_file("pic.8j", bytes);
    std::snprintf(key_source.journal_name, sizeof key_source.journal_name, "pic.8j");
    key_source.journal = std::fopen(key_source.journal_name, "rb");
    ASSERT_NE(key_source.journal, nullptr);
    key_source.journal_position = 0;
    key_source.journal_length = static_cast<uint32_t>(bytes.size());
    key_source.recording = false;
    key_source.quiet_playback = quiet;
}

// The std::string(1, '\0') start is needed because a "\0" literal would give an empty string; the
// result is always two bytes.
std::string extended_key(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

void type_when_waiting(const std::string& keys, std::function<void()> before)
{
    // Read as unsigned char so bytes above 127 keep their value in PcKey; scan 0 marks a plain
    // key.
    for (unsigned char c : keys) late_keys.push_back(PcKey{c, 0});
    // An empty before leaves any earlier pending action in place.
    if (before) before_late_keys = std::move(before);
}

void type_extended_when_waiting(uint8_t scan) { late_keys.push_back(PcKey{0, scan}); }

void type_keys_when_waiting(const std::vector<PcKey>& keys)
{
    late_keys.insert(late_keys.end(), keys.begin(), keys.end());
}

void type_journal(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); i++) {
        const uint8_t byte = static_cast<uint8_t>(bytes[i]);
        // A 0 byte with nothing after it is typed as a plain key 0. Example: the bytes 0, 'H', 'x'
        // become one extended key H, then x.
        if (byte == 0 && i + 1 < bytes.size())
            type_extended(static_cast<uint8_t>(bytes[++i]));
        else
            type_key(byte);
    }
}

JournalPictures record_and_replay(const std::string& keys, const std::string& picture_file)
{
    JournalPictures pictures;
    fresh_editor();
    // The old journal is removed so the recording run does not start from an earlier test's
    // journal.
    std::filesystem::remove("pic.8j");
    if (picture_file.empty())
        std::filesystem::remove("pic.8d");
    else
        write_file("pic.8d", picture_file);
    type_journal(keys);
    // The closing Alt-A is the byte playback holds back, so the replays end with the journal's
    // real keys all applied.
    type_extended(scan_a);
    run_editor({"pic"});
    // Taken from the live display once the typed keys ran out.
    save_screen(pictures.recorded);
    // Playback ends at the held-back Alt-A with the picture in saved_screen: /N quits there and
    // /P waits at its end prompt for a key the test never types.
    fresh_editor();
    // Both replays read the pic.8j the recording run wrote in this directory.
    run_editor({"pic", "/N"});
    // The replays' pictures come from saved_screen, not the live display, since /P is still
    // showing its end prompt.
    pictures.quiet = key_source.saved_screen;
    fresh_editor();
    run_editor({"pic", "/P"});
    pictures.visible = key_source.saved_screen;
    // The test is left with a fresh editor after the last replay.
    fresh_editor();
    return pictures;
}

std::string picture_rows(const ScreenImage& image, int first, int last)
{
    std::string text;
    // Rows and columns are 1-based and inclusive: picture_rows(image, 3, 3) gives one line of
    // pc_columns characters and a newline.
    for (int row = first; row <= last; row++) {
        for (int column = 1; column <= pc_columns; column++)
            text += static_cast<char>(image.bytes[cell_offset(row, column)]);
        text += '\n';
    }
    return text;
}

::testing::AssertionResult same_picture(const ScreenImage& expected, const ScreenImage& actual)
{
    std::string differences;
    for (int row = 1; row <= pc_rows; row++) {
        for (int column = 1; column <= pc_columns; column++) {
            const int at = cell_offset(row, column);
            // A cell matches only when both its character and its attribute byte match.
            if (expected.bytes[at] == actual.bytes[at] && expected.bytes[at + 1] == actual.bytes[at + 1])
                continue;
            char cell[96] = {};
            std::snprintf(cell, sizeof cell, "row %d column %d: expected %d/%d, got %d/%d\n", row, column,
                          expected.bytes[at], expected.bytes[at + 1], actual.bytes[at], actual.bytes[at + 1]);
            differences += cell;
            differences += "  expected |" + picture_rows(expected, row, row);
            // picture_rows ends its text with a newline; replacing it with '|' frames the row
            // between bars.
            differences.back() = '|';
            differences += "\n  actual   |" + picture_rows(actual, row, row);
            differences.back() = '|';
            differences += '\n';
            // Only the first differing cell of a row is reported; the loop goes on with the next
            // row.
            break;
        }
    }
    if (differences.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pictures differ:\n" << differences;
}

int bell_count()
{
    const std::string text = console_text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\a'));
}

void write_file(const std::string& name, const std::string& bytes)
{
    // trunc replaces any earlier contents; binary keeps bytes untranslated. A failed open or write
    // goes unreported.
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

std::string picture_bytes(uint8_t character, uint8_t attribute)
{
    std::string bytes;
    // Each cell is its character byte, then its attribute byte: 2 * pc_cells bytes in all.
    for (int i = 0; i < pc_cells; i++) {
        bytes += static_cast<char>(character);
        bytes += static_cast<char>(attribute);
    }
    return bytes;
}

std::string picture_bytes(uint8_t character, uint8_t attribute, uint8_t foreground, uint8_t background,
                          uint8_t border)
{
    std::string bytes = picture_bytes(character, attribute);
    // The three colour bytes follow the last cell.
    bytes += static_cast<char>(foreground);
    bytes += static_cast<char>(background);
    bytes += static_cast<char>(border);
    return bytes;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // The old limit and handler are kept for the destructor to put back.
    getrlimit(RLIMIT_FSIZE, &previous);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // Only the soft limit changes; the hard limit stays as it was.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit is restored before the handler, so the signal stays ignored until the old limit is
    // back.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);
}
