// Test harness: a fresh virtual PC and screen library for every test, a binding that turns
// "no more keys" and "program ended" into exceptions the test can catch, and small helpers to
// type keys and read the display back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pc/pc.h"
#include "pc/scan_codes.h"
#include "screen/screen.h"

// Thrown by the test binding when a key is needed and the test supplied no more.
struct KeysExhausted {};
// Thrown by the test binding when the program ends.
struct ProgramEnded {
    int code;
};

void install_test_binding();

// A command line as main is given it: pointers into args, then a null pointer. args must
// outlive it.
std::vector<char*> argv_of(std::vector<std::string>& args);

// What run_until_keys_run_out gives when the code returned; -1 when the test's keys ran out.
constexpr int keys_ran_out = -1;
constexpr int code_returned = -2;
// Runs code as the program runs it: keys_ran_out when a key was needed and the test had typed
// no more, the exit code when the program ended, code_returned when the code came back.
int run_until_keys_run_out(const std::function<void()>& code);

// A fresh virtual PC with the test binding and a fresh screen library: what every PcTest starts
// from, and what a table of cases calls between its cases.
void fresh_pc();

class PcTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// The first microsecond at which the BIOS tick counter shows tick (within the day), asked of
// the counter itself on the virtual clock; the clock is left as it was.
uint64_t first_microsecond_of_tick(uint32_t tick);

// Keys into the keyboard buffer: characters as typed, extended keys by scan code.
void type_text(const std::string& text);
void type_key(uint8_t character, uint8_t scan = 0);
void type_extended(uint8_t scan);

// Display memory of the current adapter, 1-based cells.
uint8_t cell_char(int row, int column);
uint8_t cell_attr(int row, int column);
// The characters of a row, columns first..last, as a string of bytes.
std::string row_text(int row, int first = 1, int last = 80);
// The console output so far.
std::string console_text();

// Cursor positions, 1-based, as (row, column): the display cursor and the buffer cursor.
std::pair<int, int> cursor_position();
std::pair<int, int> buffer_cursor_position();
// The characters of a row of the screen buffer, columns first..last.
std::string buffer_row_text(int row, int first = 1, int last = 80);

// A display full of distinct cells, to see which cells an operation moved or left alone.
uint8_t pattern_char(int row, int column);
uint8_t pattern_attr(int row, int column);
void fill_display_with_pattern();
// Every cell of the display as fill_display_with_pattern left it; else the first cell that differs.
::testing::AssertionResult display_shows_pattern();

// What a command must give back as it found it: the pattern on the display, the cursor (1-based)
// and the colours.
struct TestScene {
    int row;
    int column;
    int foreground;
    int background;
    int border;
};
void set_scene(const TestScene& scene);
// The display, the cursor and the colours as set_scene left them; else what differs.
::testing::AssertionResult scene_kept(const TestScene& scene);
