// Test harness.
#include "tests/harness.h"

namespace {

// Throws KeysExhausted so that code waiting for a key unwinds out of the wait and back to
// run_until_keys_run_out, which turns it into keys_ran_out.
[[noreturn]] void test_no_more_keys() { throw KeysExhausted{}; }

// The exit code travels inside the exception, and run_until_keys_run_out returns it as its own
// result.
[[noreturn]] void test_end_program(int code) { throw ProgramEnded{code}; }

void test_console_byte(uint8_t) {}

}  // namespace

void install_test_binding()
{
    pc_binding.interactive = true;
    pc_binding.no_more_keys = test_no_more_keys;
    pc_binding.end_program = test_end_program;
    pc_binding.console_byte = test_console_byte;
}

// Only KeysExhausted and ProgramEnded are caught, and any other exception reaches the test. A
// program that ends with code -1 or -2 gives the same result as keys_ran_out or code_returned.
int run_until_keys_run_out(const std::function<void()>& code)
{
    try {
        code();
        return code_returned;
    } catch (const KeysExhausted&) {
        return keys_ran_out;
    } catch (const ProgramEnded& ended) {
        return ended.code;
    }
}

void fresh_pc()
{
    // The binding is installed after pc_reset and before screen_reset, so the screen library
    // starts on a PC that already has the test callbacks.
    pc_reset();
    install_test_binding();
    screen_reset();
}

void PcTest::SetUp() { fresh_pc(); }

// Binary search over the virtual clock, which relies on bios_tick_count never falling as now_us
// rises. The answer stays in [low, high]. When tick is never reached within the day, the result is
// microseconds_per_day.
uint64_t first_microsecond_of_tick(uint32_t tick)
{
    const uint64_t now = pc.now_us;
    uint64_t low = 0;
    uint64_t high = microseconds_per_day;
    while (low < high) {
        // For example, low 0 and high 10 give middle 5. If tick is already shown at 5, high
        // becomes 5; otherwise low becomes 6.
        const uint64_t middle = low + (high - low) / 2;
        pc.now_us = middle;
        if (bios_tick_count() >= tick)
            high = middle;
        else
            low = middle + 1;
    }
    // The clock is put back, so probing it leaves no trace on the PC.
    pc.now_us = now;
    return low;
}

void type_text(const std::string& text)
{
    // Each byte is typed as its own key with scan code 0, so bytes above 127 go in as 128..255.
    for (unsigned char c : text) type_key(c);
}

void type_key(uint8_t character, uint8_t scan)
{
    // A full buffer is a non-fatal failure, so the test goes on with the key lost.
    if (!pc_push_key(character, scan))
        ADD_FAILURE() << "the keyboard buffer is full: the test typed too much at once";
}

// An extended key is character 0 together with its scan code.
void type_extended(uint8_t scan) { type_key(0, scan); }

uint8_t cell_char(int row, int column) { return pc_display_memory()[cell_offset(row, column)]; }

uint8_t cell_attr(int row, int column) { return pc_display_memory()[attr_offset(row, column)]; }

std::string row_text(int row, int first, int last)
{
    std::string text;
    // The range is inclusive, so the defaults 1..80 give 80 characters; first greater than last
    // gives an empty string.
    for (int column = first; column <= last; column++) text += static_cast<char>(cell_char(row, column));
    return text;
}

// The log is copied by its length, so any zero bytes in the output are kept.
std::string console_text() { return std::string(pc.console_log, pc.console_log_length); }

std::pair<int, int> cursor_position()
{
    int row = 0;
    int column = 0;
    get_cursor(row, column);
    return {row, column};
}

std::pair<int, int> buffer_cursor_position()
{
    int row = 0;
    int column = 0;
    buf_get_cursor(row, column);
    return {row, column};
}

std::string buffer_row_text(int row, int first, int last)
{
    std::string text;
    for (int column = first; column <= last; column++) text += static_cast<char>(buf_char_at(row, column));
    return text;
}

// Neighbouring cells differ: one column right adds 1 and one row down adds 7, modulo 26. For
// example, row 1, column 1 gives 'A' + 8, that is 'I'.
uint8_t pattern_char(int row, int column) { return static_cast<uint8_t>('A' + (row * 7 + column) % 26); }

// This value is cut to 8 bits. For example, row 25, column 80 gives 330, stored as 74, so
// attributes repeat across the display and the character gives the second check.
uint8_t pattern_attr(int row, int column) { return static_cast<uint8_t>(row * 10 + column); }

void fill_display_with_pattern()
{
    uint8_t* memory = pc_display_memory();
    for (int row = 1; row <= pc_rows; row++)
        for (int column = 1; column <= pc_columns; column++) {
            memory[cell_offset(row, column)] = pattern_char(row, column);
            memory[attr_offset(row, column)] = pattern_attr(row, column);
        }
}

::testing::AssertionResult display_shows_pattern()
{
    // Cells are checked row by row, and the first mismatch in that order is the one reported.
    for (int row = 1; row <= pc_rows; row++)
        for (int column = 1; column <= pc_columns; column++)
            if (cell_char(row, column) != pattern_char(row, column) ||
                cell_attr(row, column) != pattern_attr(row, column))
                return ::testing::AssertionFailure()
                       << "cell " << row << "," << column << " differs from the pattern";
    return ::testing::AssertionSuccess();
}

void set_scene(const TestScene& scene)
{
    fill_display_with_pattern();
    // The pattern goes in first, then the cursor, then the colours.
    set_cursor(scene.row, scene.column);
    set_colours(scene.foreground, scene.background, scene.border);
}

::testing::AssertionResult scene_kept(const TestScene& scene)
{
    // The display is checked first, so a changed cell is reported ahead of any cursor or colour
    // difference.
    const ::testing::AssertionResult pattern = display_shows_pattern();
    if (!pattern) return pattern;
    const std::pair<int, int> cursor = cursor_position();
    if (cursor != std::make_pair(scene.row, scene.column))
        return ::testing::AssertionFailure() << "the cursor is at " << cursor.first << "," << cursor.second;
    // Both the colour state and the adapter's border must match, so a border that is recorded but
    // not shown still fails.
    if (colours.foreground != scene.foreground || colours.background != scene.background ||
        colours.border != scene.border || pc.adapter.border != scene.border)
        return ::testing::AssertionFailure()
               << "the colours are " << int(colours.foreground) << ", " << int(colours.background) << ", "
               << int(colours.border) << " (border shown " << int(pc.adapter.border) << ")";
    return ::testing::AssertionSuccess();
}

std::vector<char*> argv_of(std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // These are non-const pointers into each string, and they become invalid if args reallocates.
    // The final null mirrors the null at argv[argc].
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}
