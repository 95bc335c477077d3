// What the fuzz targets share: the headless editor, fresh for every input, on the virtual clock,
// in a private temporary directory that no file the editor writes can leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The keys an input can hold: what the keyboard buffer takes at once.
constexpr size_t fuzz_keys_max = 4096;

// A fresh machine, screen and editor, in the private directory emptied of every file.
void fuzz_fresh_editor();
// Back in the directory the fuzzer started in, where its corpus and findings are named.
void fuzz_leave_editor();

// The fixed starting picture: every character and attribute, and colours, in 4003 bytes.
std::string fuzz_picture();

void fuzz_write_file(const char* name, const uint8_t* bytes, size_t size);

// Keys typed from bytes, as a journal holds them: 0 and the byte after it make an extended key.
// Returns how many keys were typed.
size_t fuzz_type_keys(const uint8_t* bytes, size_t size);

// Starts the editor with these arguments. Returns -1 when the keys ran out, else the exit code.
int fuzz_run_editor(std::vector<std::string> args);
