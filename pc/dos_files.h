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

// The permission bits of the regular file file_name; -1 when it is no regular file.
int dos_file_mode(const char* file_name);

// What a regular file looks like on the disk, so that a change by someone else can be seen.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
};

FileStamp dos_file_stamp(const char* file_name);
bool same_stamp(const FileStamp& a, const FileStamp& b);

// A file named by outside input (a journal that anyone may have made) is not reached through a
// symbolic link at its last component.
bool dos_file_is_link(const char* file_name);

enum OpenMode {
    open_read,           // "rb"
    open_read_unlinked,  // "rb", refusing a symbolic link at the last component
    open_create,         // "wb": created, or an existing file emptied in place
    open_append,         // "ab"
};

// Opens a regular file as a byte stream. A special file is refused without waiting for it (a
// FIFO with no writer would hold the program), and is never emptied; a file opened for reading
// stays non-blocking, so that a file of the kernel's that never has data (/proc/kmsg) reads as
// ended, not forever.
std::FILE* dos_open_file(const char* file_name, OpenMode mode);

// The mode a file of the editor's own takes when it has no file to take it from: the umask's.
constexpr int mode_of_umask = -1;

// Opens a file of the editor's own (the journal) for appending: every write goes to its end,
// wherever another handle has left it. Never reached through a symbolic link; a new file is
// created with mode, and an existing one is given it.
std::FILE* dos_open_own_file(const char* file_name, int mode);

// Empties file_name, open as stream, in place; false when it cannot be done.
bool dos_empty_file(std::FILE* stream, const char* file_name);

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

// How a whole-file write treats its target. The user's own files follow their links and keep
// their mode; the editor's own files beside the picture (the journal's starting picture) and
// files named by a journal in playback refuse a symbolic link; the editor's own take a mode.
struct WriteRule {
    bool refuse_links = false;
    int mode = mode_of_umask;  // the permission bits, or the old file's (or the umask's for a new one)
};

// Replaces the file named file_name by exactly count bytes, or leaves it as it was. The bytes
// go to a temporary file beside the target, which takes the old file's mode, owner and group
// and then replaces it. Where no temporary file can be made there, or the ownership cannot be
// kept, or the target is reached through a symbolic link or has other hard links, the target
// is written in place instead: the new bytes over the old ones, the file cut to their length
// only once they are all written, and only the old bytes they cover kept to be put back if the
// write fails. A target that exists but is not a regular file, or may not be written, or is a
// link that rule refuses, is refused (write_cannot_create).
WriteResult dos_write_whole_file(const char* file_name, const uint8_t* bytes, uint32_t count,
                                 const WriteRule& rule = WriteRule{});

// One editor per picture: a lock file that names the process holding it.
enum LockResult {
    lock_taken,       // the lock is this process's
    lock_taken_over,  // it was left by a process that has ended (holder), and is now this one's
    lock_held,        // another process holds it (holder)
    lock_impossible,  // no lock file can be made here (a folder that may not be written)
};

// Takes the lock file file_name (created with mode), which holds this process's id while it
// runs. holder: the process named in the lock file found there, 0 when none could be read.
LockResult dos_lock_file(const char* file_name, int mode, long& holder);

// Gives the lock up and removes its file; harmless when none is held.
void dos_release_lock();

// From here on a write past the file size limit fails (EFBIG) as one on a full disk does, and
// is handled as such, instead of ending the program with its signal.
void dos_size_limit_fails_writes();

// Removes the temporary file of a whole-file write that is under way, and the lock file. Safe
// in a signal handler.
void dos_remove_temporary_files();
