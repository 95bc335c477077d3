// DOS file services over the system's files.
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include "pc/dos_file_calls.h"
#include "pc/dos_file_sandbox.h"

namespace {

int system_open(const char* file_name, int flags, mode_t mode) { return ::open(file_name, flags, mode); }

ssize_t system_write(int handle, const void* bytes, size_t count) { return ::write(handle, bytes, count); }

constexpr int error_text_size = 80;
char error_text[error_text_size] = {};

// The temporary file of the whole-file write under way (empty when none), kept where a signal
// handler can find it.
char temporary_name[PATH_MAX] = {};

void note_error(int error) { std::snprintf(error_text, sizeof error_text, "%s", std::strerror(error)); }

void note_special() { std::snprintf(error_text, sizeof error_text, "Not a regular file"); }

// Writes count bytes through the write call in force, going on after short writes. Returns how
// many were written.
uint32_t write_all(int handle, const uint8_t* bytes, uint32_t count)
{
    uint32_t done = 0;
    while (done < count) {
        const ssize_t wrote = dos_file_calls.write(handle, bytes + done, count - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            note_error(wrote == 0 ? ENOSPC : errno);
            break;
        }
        done += static_cast<uint32_t>(wrote);
    }
    return done;
}

// Opens a file that must be regular. The open never waits (a FIFO opens at once and is then
// refused); the handle is blocking again once the file is known to be regular.
int open_regular(const char* file_name, int flags, mode_t mode)
{
    const int handle = dos_file_calls.open(file_name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (handle < 0) {
        note_error(errno);
        return -1;
    }
    struct stat status {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        note_special();
        close(handle);
        return -1;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

// Puts back the bytes a file held before an in-place write: they need no new room where they
// stood, so this is done with the system's own write.
void put_back(int handle, const std::vector<uint8_t>& old)
{
    size_t done = 0;
    while (done < old.size()) {
        const ssize_t wrote = pwrite(handle, old.data() + done, old.size() - done, static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
    [[maybe_unused]] const int ignored = ftruncate(handle, static_cast<off_t>(old.size()));
}

bool read_all(int handle, std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = pread(handle, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            note_error(got == 0 ? EIO : errno);
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// The existing target rewritten where it stands, its old bytes kept to be put back on failure.
WriteResult write_in_place(const char* file_name, const struct stat& status, const uint8_t* bytes,
                           uint32_t count)
{
    const int handle = open_regular(file_name, O_RDWR, 0);
    if (handle < 0) return write_cannot_create;
    std::vector<uint8_t> old(static_cast<size_t>(status.st_size));
    if (!read_all(handle, old)) {
        close(handle);
        return write_failed;
    }
    bool written = lseek(handle, 0, SEEK_SET) == 0 && write_all(handle, bytes, count) == count;
    if (written && (ftruncate(handle, count) != 0 || fsync(handle) != 0)) {
        note_error(errno);
        written = false;
    }
    if (!written) put_back(handle, old);
    return close(handle) == 0 && written ? write_done : write_failed;
}

// All the bytes written and on the disk, and the file closed; false when a step failed.
bool write_and_close(int handle, const uint8_t* bytes, uint32_t count)
{
    bool written = write_all(handle, bytes, count) == count;
    if (written && fsync(handle) != 0) {
        note_error(errno);
        written = false;
    }
    return close(handle) == 0 && written;
}

// A new target created under its own name; removed again when not all bytes reach it.
WriteResult create_in_place(const char* file_name, const uint8_t* bytes, uint32_t count)
{
    const int handle = dos_file_calls.open(file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle < 0) {
        note_error(errno);
        return write_cannot_create;
    }
    const bool written = write_and_close(handle, bytes, count);
    if (written) return write_done;
    unlink(file_name);
    return write_failed;
}

// The temporary file takes the old file's owner, group and mode; false when the owner or the
// group may not be given to it.
bool take_ownership(int handle, const struct stat& old)
{
    struct stat status {};
    if (fstat(handle, &status) != 0) return false;
    if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) &&
        fchown(handle, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner, which may clear the set-user and set-group bits.
    return fchmod(handle, old.st_mode & 07777) == 0;
}

enum TemporaryResult { temporary_done, temporary_failed, temporary_impossible };

// The bytes to a temporary file beside the target (so that the rename never crosses a file
// system), which then replaces it.
TemporaryResult replace_through_temporary(const char* file_name, const struct stat* old, const uint8_t* bytes,
                                          uint32_t count)
{
    const int length = std::snprintf(temporary_name, sizeof temporary_name, "%s.tmp%d", file_name,
                                     static_cast<int>(getpid()));
    if (length <= 0 || length >= static_cast<int>(sizeof temporary_name)) {
        temporary_name[0] = '\0';
        return temporary_impossible;
    }
    // Nobody else may read the bytes of an existing file before its own mode is in force.
    const int handle =
        dos_file_calls.open(temporary_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
    if (handle < 0) {
        temporary_name[0] = '\0';
        return temporary_impossible;
    }
    if (old && !take_ownership(handle, *old)) {
        close(handle);
        unlink(temporary_name);
        temporary_name[0] = '\0';
        return temporary_impossible;
    }
    const bool written = write_and_close(handle, bytes, count);
    if (written && std::rename(temporary_name, file_name) == 0) {
        temporary_name[0] = '\0';
        return temporary_done;
    }
    if (written) note_error(errno);
    unlink(temporary_name);
    temporary_name[0] = '\0';
    return temporary_failed;
}

// The bytes of a regular file on disk, for the sandbox to keep before it changes them; an absent
// file reads as none. False (the reason noted) when it cannot be read.
bool read_disk_file(const char* file_name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    struct stat status {};
    if (stat(file_name, &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        note_error(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        note_special();
        return false;
    }
    const int handle = open_regular(file_name, O_RDONLY, 0);
    if (handle < 0) return false;
    bytes.resize(static_cast<size_t>(status.st_size));
    const bool read = read_all(handle, bytes);
    close(handle);
    return read;
}

// The disk's bytes of a file the sandbox does not keep yet (none when it does), for a service
// that changes part of it; false when they cannot be read.
bool disk_bytes_for_sandbox(const char* file_name, std::vector<uint8_t>& bytes)
{
    uint32_t length = 0;
    bytes.clear();
    return sandbox_view(file_name, length) != sandbox_from_disk || read_disk_file(file_name, bytes);
}

bool sandbox_failed()
{
    note_error(errno);
    return false;
}

uint32_t size_of(const std::vector<uint8_t>& bytes) { return static_cast<uint32_t>(bytes.size()); }

std::FILE* open_on_disk(const char* file_name, OpenMode mode)
{
    int flags = O_RDONLY;
    const char* stream_mode = "rb";
    if (mode == open_create) {
        flags = O_WRONLY | O_CREAT;
        stream_mode = "wb";
    } else if (mode == open_append) {
        flags = O_WRONLY | O_CREAT | O_APPEND;
        stream_mode = "ab";
    }
    const int handle = open_regular(file_name, flags, 0666);
    if (handle < 0) return nullptr;
    if (mode == open_create && ftruncate(handle, 0) != 0) {
        note_error(errno);
        close(handle);
        return nullptr;
    }
    std::FILE* stream = fdopen(handle, stream_mode);
    if (!stream) {
        note_error(errno);
        close(handle);
    }
    return stream;
}

// A stream on a file of the sandbox: a file it sees as the disk has it is read from the disk.
std::FILE* open_in_sandbox(const char* file_name, OpenMode mode)
{
    uint32_t length = 0;
    std::FILE* stream = nullptr;
    if (mode == open_read) {
        if (sandbox_view(file_name, length) == sandbox_from_disk) return open_on_disk(file_name, mode);
        stream = sandbox_open_read(file_name);
    } else if (mode == open_create) {
        stream = sandbox_open_create(file_name);
    } else {
        std::vector<uint8_t> bytes;
        if (!disk_bytes_for_sandbox(file_name, bytes)) return nullptr;
        stream = sandbox_open_append(file_name, bytes.data(), size_of(bytes));
    }
    if (!stream) note_error(errno);
    return stream;
}

// A file the disk holds is written in the sandbox only where it could be written on disk, so
// that a run replayed there meets the refusals it met when it was made.
WriteResult write_in_sandbox(const char* file_name, const uint8_t* bytes, uint32_t count)
{
    uint32_t length = 0;
    const FileKind kind = dos_file_kind(file_name);
    if (kind == file_special || kind == file_unreachable) {
        if (kind == file_special) note_special();
        return write_cannot_create;
    }
    if (kind == file_regular && sandbox_view(file_name, length) == sandbox_from_disk &&
        faccessat(AT_FDCWD, file_name, W_OK, AT_EACCESS) != 0) {
        note_error(errno);
        return write_cannot_create;
    }
    if (dos_sandbox_put_file(file_name, bytes, count)) return write_done;
    note_error(errno);
    return write_failed;
}

}  // namespace

DosFileCalls dos_file_calls = {system_open, system_write};

void dos_file_calls_reset() { dos_file_calls = DosFileCalls{system_open, system_write}; }

FileKind dos_file_kind(const char* file_name)
{
    uint32_t length = 0;
    if (dos_sandbox_is_on()) {
        const SandboxView view = sandbox_view(file_name, length);
        if (view == sandbox_kept) return file_regular;
        if (view == sandbox_absent) return file_absent;
    }
    struct stat status {};
    if (stat(file_name, &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return file_absent;
        note_error(errno);
        return file_unreachable;
    }
    return S_ISREG(status.st_mode) ? file_regular : file_special;
}

bool dos_is_folder(const char* file_name)
{
    struct stat status {};
    if (stat(file_name, &status) != 0) {
        note_error(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) return true;
    note_error(ENOTDIR);
    return false;
}

int64_t dos_regular_file_length(const char* file_name)
{
    uint32_t length = 0;
    if (dos_sandbox_is_on()) {
        const SandboxView view = sandbox_view(file_name, length);
        if (view == sandbox_kept) return length;
        if (view == sandbox_absent) return -1;
    }
    struct stat status {};
    if (stat(file_name, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<int64_t>(status.st_size);
}

const char* dos_error_text() { return error_text; }

std::FILE* dos_open_file(const char* file_name, OpenMode mode)
{
    if (dos_file_kind(file_name) == file_special) {
        note_special();
        return nullptr;
    }
    return dos_sandbox_is_on() ? open_in_sandbox(file_name, mode) : open_on_disk(file_name, mode);
}

bool dos_stream_failed(std::FILE* stream)
{
    if (std::ferror(stream) == 0) return false;
    note_error(errno != 0 ? errno : EIO);
    return true;
}

uint32_t dos_write_stream(std::FILE* stream, const uint8_t* bytes, uint32_t count)
{
    if (sandbox_stream(stream)) {
        const uint32_t written = sandbox_write_stream(stream, bytes, count);
        if (written < count) note_error(errno);
        return written;
    }
    return write_all(fileno(stream), bytes, count);
}

bool dos_cut_file(const char* file_name, uint32_t length)
{
    const FileKind kind = dos_file_kind(file_name);
    if (kind == file_special) {
        note_special();
        return false;
    }
    if (dos_sandbox_is_on()) {
        std::vector<uint8_t> bytes;
        if (kind == file_absent) errno = ENOENT;
        if (kind == file_absent || !disk_bytes_for_sandbox(file_name, bytes)) return sandbox_failed();
        return sandbox_cut(file_name, length, bytes.data(), size_of(bytes)) || sandbox_failed();
    }
    const int handle = open_regular(file_name, O_WRONLY, 0);
    if (handle < 0) return false;
    bool cut = ftruncate(handle, length) == 0;
    if (!cut) note_error(errno);
    cut = close(handle) == 0 && cut;
    return cut;
}

bool dos_delete_file(const char* file_name)
{
    if (dos_sandbox_is_on()) {
        if (dos_file_kind(file_name) == file_absent) errno = ENOENT;
        if (dos_file_kind(file_name) == file_absent || !dos_sandbox_hide_file(file_name))
            return sandbox_failed();
        return true;
    }
    if (unlink(file_name) == 0) return true;
    note_error(errno);
    return false;
}

WriteResult dos_write_whole_file(const char* file_name, const uint8_t* bytes, uint32_t count)
{
    if (dos_sandbox_is_on()) return write_in_sandbox(file_name, bytes, count);
    struct stat link_status {};
    if (lstat(file_name, &link_status) != 0) {
        if (errno != ENOENT) {
            note_error(errno);
            return write_cannot_create;
        }
        const TemporaryResult result = replace_through_temporary(file_name, nullptr, bytes, count);
        if (result != temporary_impossible) return result == temporary_done ? write_done : write_failed;
        return create_in_place(file_name, bytes, count);
    }
    struct stat status = link_status;
    const bool linked = S_ISLNK(link_status.st_mode);
    if (linked && stat(file_name, &status) != 0) {
        note_error(errno);
        return write_cannot_create;
    }
    if (!S_ISREG(status.st_mode)) {
        note_special();
        return write_cannot_create;
    }
    if (faccessat(AT_FDCWD, file_name, W_OK, AT_EACCESS) != 0) {
        note_error(errno);
        return write_cannot_create;
    }
    if (!linked && status.st_nlink == 1) {
        const TemporaryResult result = replace_through_temporary(file_name, &status, bytes, count);
        if (result != temporary_impossible) return result == temporary_done ? write_done : write_failed;
    }
    return write_in_place(file_name, status, bytes, count);
}

bool dos_rename_file(const char* from, const char* to)
{
    if (dos_sandbox_is_on()) {
        const FileKind kind = dos_file_kind(from);
        if (kind == file_absent) errno = ENOENT;
        std::vector<uint8_t> bytes;
        if (kind == file_absent || !disk_bytes_for_sandbox(from, bytes)) return sandbox_failed();
        return sandbox_rename(from, to, bytes.data(), size_of(bytes)) || sandbox_failed();
    }
    if (std::rename(from, to) == 0) return true;
    note_error(errno);
    return false;
}

void dos_size_limit_fails_writes() { std::signal(SIGXFSZ, SIG_IGN); }

void dos_remove_temporary_files()
{
    if (temporary_name[0] != '\0') unlink(temporary_name);
}
