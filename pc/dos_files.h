// DOS file services beyond the standard streams: what a name stands for, files opened only
// when they are regular files, a file written whole or not at all, a file cut short in place,
// and bytes written to a stream without its buffer, so that a full disk loses none of them.
#pragma once

#include <cstdint>
#include <cstdio>

enum WriteResult { write_done, write_cannot_create, write_failed };

// What a file name stands for. A special file is a directory, FIFO, device or socket.
enum FileKind { file_absent, file_regular, file_special, file_unreachable };

FileKind dos_file_kind(const char* file_name);

// True when file_name names a folder (a directory); else the reason is dos_error_text.
bool dos_is_folder(const char* file_name);

// The length in bytes of the regular file file_name, as a directory lists it (no need to read
// it); -1 when the name stands for no regular file.
int64_t dos_regular_file_length(const char* file_name);

// Why the last file service that failed did so, as a short text ("Permission denied").
const char* dos_error_text();

enum OpenMode {
    open_read,    // "rb"
    open_create,  // "wb": created, or an existing file emptied in place
    open_append,  // "ab"
};

// Opens a regular file as a byte stream. A special file is refused without waiting for it (a
// FIFO with no writer would hold the program), and is never emptied.
std::FILE* dos_open_file(const char* file_name, OpenMode mode);

// True when a read or write of stream has failed (not merely met the end of the file); the
// reason is then dos_error_text.
bool dos_stream_failed(std::FILE* stream);

// Writes count bytes to the file of stream, at once and past the stream's buffer (which must
// stay unused for writing). Returns how many reached the file: fewer on a full disk.
uint32_t dos_write_stream(std::FILE* stream, const uint8_t* bytes, uint32_t count);

// Cuts a regular file to its first length bytes, in place: its name, mode, owner and other
// links stay as they were. False when it cannot be done; the file is then unchanged.
bool dos_cut_file(const char* file_name, uint32_t length);

// Removes a file; false when it cannot be removed.
bool dos_delete_file(const char* file_name);

// Gives the file from the name to (replacing a file of that name); false when it cannot.
bool dos_rename_file(const char* from, const char* to);

// Replaces the file named file_name by exactly count bytes, or leaves it as it was. The bytes
// go to a temporary file beside the target, which takes the old file's mode, owner and group
// and then replaces it. Where no temporary file can be made there, or the ownership cannot be
// kept, or the target is reached through a symbolic link or has other hard links, the target
// is written in place instead, its old bytes kept in memory and put back if the write fails.
// A target that exists but is not a regular file, or may not be written, is refused
// (write_cannot_create).
WriteResult dos_write_whole_file(const char* file_name, const uint8_t* bytes, uint32_t count);

// From here on a write past the file size limit fails (EFBIG) as one on a full disk does, and
// is handled as such, instead of ending the program with its signal.
void dos_size_limit_fails_writes();

// Removes the temporary file of a whole-file write that is under way. Safe in a signal handler.
void dos_remove_temporary_files();
