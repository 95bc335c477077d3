// The fuzz targets' editor.
#include "fuzz/fuzz_editor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "editor/startup.h"
#include "pc/dos_file_calls.h"
#include "pc/pc.h"
#include "screen/screen.h"

namespace {

struct KeysRanOut {};
struct ProgramEnded {
    int code;
};

[[noreturn]] void keys_ran_out() { throw KeysRanOut{}; }

[[noreturn]] void program_ended(int code) { throw ProgramEnded{code}; }

void console_byte(uint8_t) {}

// Files are written only in the private directory: a name with a folder in it is refused, as
// a directory the user may not write would refuse it.
int confined_open(const char* file_name, int flags, mode_t mode)
{
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 && std::strchr(file_name, '/') != nullptr) {
        errno = EACCES;
        return -1;
    }
    return open(file_name, flags, mode);
}

// The private directory, made at the first input and removed at the end, and the directory
// the fuzzer started in.
std::string private_directory;
std::string start_directory;

void remove_private_directory()
{
    std::error_code ignored;
    std::filesystem::remove_all(private_directory, ignored);
}

// In memory where there is such a file system: the editor's writes go to the disk at once
// (fsync), and a disk would hold each input up for milliseconds.
std::string make_private_directory()
{
    for (const char* place : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(place) + "/tessed-fuzz.XXXXXX";
        if (mkdtemp(pattern.data())) return pattern;
    }
    std::perror("tessed fuzz: private directory");
    std::abort();
}

void enter_private_directory()
{
    if (private_directory.empty()) {
        start_directory = std::filesystem::current_path().string();
        private_directory = make_private_directory();
        std::atexit(remove_private_directory);
    }
    if (chdir(private_directory.c_str()) != 0) std::abort();
}

}  // namespace

void fuzz_fresh_editor()
{
    enter_private_directory();
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
    pc_reset();
    screen_reset();
    editor_reset();
    pc_binding.interactive = true;
    pc_binding.no_more_keys = keys_ran_out;
    pc_binding.end_program = program_ended;
    pc_binding.console_byte = console_byte;
    dos_file_calls.open = confined_open;
}

void fuzz_leave_editor()
{
    if (chdir(start_directory.c_str()) != 0) std::abort();
}

std::string fuzz_picture()
{
    std::string bytes;
    for (int i = 0; i < pc_rows * pc_columns; i++) {
        bytes += static_cast<char>(i * 7 % 256);
        bytes += static_cast<char>(i * 13 % 256);
    }
    return bytes + "\x0e\x01\x03";
}

void fuzz_write_file(const char* name, const uint8_t* bytes, size_t size)
{
    std::FILE* file = std::fopen(name, "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(bytes, 1, size, file) != size) std::abort();
    std::fclose(file);
}

size_t fuzz_type_keys(const uint8_t* bytes, size_t size)
{
    size_t keys = 0;
    for (size_t i = 0; i < size && keys < fuzz_keys_max; i++, keys++) {
        if (bytes[i] == 0 && i + 1 < size)
            pc_push_key(0, bytes[++i]);
        else
            pc_push_key(bytes[i], 0);
    }
    return keys;
}

int fuzz_run_editor(std::vector<std::string> args)
{
    args.insert(args.begin(), "tessed");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    try {
        start_editor(static_cast<int>(args.size()), argv.data());
    } catch (const KeysRanOut&) {
        return -1;
    } catch (const ProgramEnded& ended) {
        return ended.code;
    }
}
