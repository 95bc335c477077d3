// DOS file services over the system's files.
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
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

// The lock file held (empty when none) and its handle, which holds the lock while it is open.
char lock_name[PATH_MAX] = {};
int lock_handle = -1;

void note_error(int error)
{
    // A link met where none may be followed is named as such: "Too many levels of symbolic
    // links" would not tell the user what is wrong.
    std::snprintf(error_text, sizeof error_text, "%s",
                  error == ELOOP ? "it is a symbolic link" : std::strerror(error));
}

// Each service that can fail starts without a reason, so that none reports an older one.
void forget_error() { error_text[0] = '\0'; }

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
// refused); a handle for writing is blocking again once the file is known to be regular, one
// for reading stays as it is (a disk file never blocks, a kernel file without data would).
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
    if ((flags & O_ACCMODE) != O_RDONLY) fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

// Puts back the first old_length bytes a file held before an in-place write (kept in old, no
// more than the write covered) and its old length. They need no new room where they stood, so
// this is done with the system's own write.
void put_back(int handle, const uint8_t* old, size_t old_length, off_t old_size)
{
    size_t done = 0;
    while (done < old_length) {
        const ssize_t wrote = pwrite(handle, old + done, old_length - done, static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<size_t>(wrote);
    }
    [[maybe_unused]] const int ignored = ftruncate(handle, old_size);
}

bool read_all(int handle, uint8_t* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(handle, bytes + done, count - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            note_error(got == 0 ? EIO : errno);
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// The existing target rewritten where it stands: the new bytes over the old, then the file cut
// to their length. Only the old bytes the new ones cover are kept for putting back, so a huge
// file costs no more memory than a small one.
WriteResult write_in_place(const char* file_name, const struct stat& status, const uint8_t* bytes,
                           uint32_t count, int flags)
{
    const int handle = open_regular(file_name, O_RDWR | flags, 0);
    if (handle < 0) return write_cannot_create;
    const off_t old_size = status.st_size;
    const size_t covered = std::min<size_t>(count, static_cast<size_t>(old_size));
    std::vector<uint8_t> old(covered);
    if (!read_all(handle, old.data(), covered)) {
        close(handle);
        return write_failed;
    }
    bool written = lseek(handle, 0, SEEK_SET) == 0 && write_all(handle, bytes, count) == count;
    if (written && (fsync(handle) != 0 || ftruncate(handle, count) != 0 || fsync(handle) != 0)) {
        note_error(errno);
        written = false;
    }
    if (!written) put_back(handle, old.data(), covered, old_size);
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
    if (close(handle) == 0) return written;
    note_error(errno);
    return false;
}

// The permission bits a new file is created with: the rule's, made exact after the umask by
// give_mode, or the umask's.
mode_t creation_mode(const WriteRule& rule) { return rule.mode == mode_of_umask ? 0666 : 0600; }

// The rule's mode given to a file; true when the rule keeps the mode there is.
bool give_mode(int handle, const WriteRule& rule)
{
    return rule.mode == mode_of_umask || fchmod(handle, static_cast<mode_t>(rule.mode)) == 0;
}

// A new target created under its own name; removed again when not all bytes reach it.
WriteResult create_in_place(const char* file_name, const uint8_t* bytes, uint32_t count,
                            const WriteRule& rule)
{
    const int handle =
        dos_file_calls.open(file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, creation_mode(rule));
    if (handle < 0) {
        note_error(errno);
        return write_cannot_create;
    }
    const bool written = give_mode(handle, rule) && write_and_close(handle, bytes, count);
    if (written) return write_done;
    unlink(file_name);
    return write_failed;
}

// The temporary file takes the old file's owner, group and mode; false when the owner or the
// group may not be given to it.
bool take_ownership(int handle, const struct stat& old, const WriteRule& rule)
{
    struct stat status {};
    if (fstat(handle, &status) != 0) return false;
    if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) &&
        fchown(handle, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner, which may clear the set-user and set-group bits.
    return fchmod(handle,
                  rule.mode == mode_of_umask ? old.st_mode & 07777 : static_cast<mode_t>(rule.mode)) == 0;
}

enum TemporaryResult { temporary_done, temporary_failed, temporary_impossible };

// The bytes to a temporary file beside the target (so that the rename never crosses a file
// system), which then replaces it.
TemporaryResult replace_through_temporary(const char* file_name, const struct stat* old, const uint8_t* bytes,
                                          uint32_t count, const WriteRule& rule)
{
    const int length = std::snprintf(temporary_name, sizeof temporary_name, "%s.tmp%d", file_name,
                                     static_cast<int>(getpid()));
    if (length <= 0 || length >= static_cast<int>(sizeof temporary_name)) {
        temporary_name[0] = '\0';
        return temporary_impossible;
    }
    // Nobody else may read the bytes of an existing file before its own mode is in force.
    const int handle = dos_file_calls.open(temporary_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                           old ? 0600 : creation_mode(rule));
    if (handle < 0) {
        temporary_name[0] = '\0';
        return temporary_impossible;
    }
    if (old ? !take_ownership(handle, *old, rule) : !give_mode(handle, rule)) {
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
    const bool read = read_all(handle, bytes.data(), bytes.size());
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
    if (mode == open_read_unlinked) flags |= O_NOFOLLOW;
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
    if (mode == open_read || mode == open_read_unlinked) {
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
    forget_error();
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

const char* dos_error_text() { return error_text[0] != '\0' ? error_text : std::strerror(EIO); }

int dos_file_mode(const char* file_name)
{
    struct stat status {};
    if (stat(file_name, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return static_cast<int>(status.st_mode & 0777);
}

FileStamp dos_file_stamp(const char* file_name)
{
    struct stat status {};
    FileStamp stamp;
    if (stat(file_name, &status) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(status.st_dev);
    stamp.inode = static_cast<uint64_t>(status.st_ino);
    stamp.size = static_cast<int64_t>(status.st_size);
    stamp.modified_ns = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

bool same_stamp(const FileStamp& a, const FileStamp& b)
{
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified_ns == b.modified_ns;
}

bool dos_file_is_link(const char* file_name)
{
    struct stat status {};
    return lstat(file_name, &status) == 0 && S_ISLNK(status.st_mode);
}

std::FILE* dos_open_file(const char* file_name, OpenMode mode)
{
    forget_error();
    if (dos_file_kind(file_name) == file_special) {
        note_special();
        return nullptr;
    }
    return dos_sandbox_is_on() ? open_in_sandbox(file_name, mode) : open_on_disk(file_name, mode);
}

std::FILE* dos_open_own_file(const char* file_name, int mode)
{
    forget_error();
    if (dos_sandbox_is_on()) return open_in_sandbox(file_name, open_append);
    const WriteRule rule{true, mode};
    const int handle =
        open_regular(file_name, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, creation_mode(rule));
    if (handle < 0) return nullptr;
    // Only the owner may change the mode of a file there is; the journal is then written as it is.
    give_mode(handle, rule);
    std::FILE* stream = fdopen(handle, "ab");
    if (!stream) {
        note_error(errno);
        close(handle);
    }
    return stream;
}

bool dos_empty_file(std::FILE* stream, const char* file_name)
{
    forget_error();
    if (sandbox_stream(stream)) return dos_cut_file(file_name, 0);
    if (std::fflush(stream) == 0 && ftruncate(fileno(stream), 0) == 0) return true;
    note_error(errno);
    return false;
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
    forget_error();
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
    const int handle = open_regular(file_name, O_WRONLY | O_NOFOLLOW, 0);
    if (handle < 0) return false;
    bool cut = ftruncate(handle, length) == 0;
    if (!cut) note_error(errno);
    cut = close(handle) == 0 && cut;
    return cut;
}

bool dos_delete_file(const char* file_name)
{
    forget_error();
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

WriteResult dos_write_whole_file(const char* file_name, const uint8_t* bytes, uint32_t count,
                                 const WriteRule& rule)
{
    forget_error();
    if (rule.refuse_links && dos_file_is_link(file_name)) {
        note_error(ELOOP);
        return write_cannot_create;
    }
    if (dos_sandbox_is_on()) return write_in_sandbox(file_name, bytes, count);
    struct stat link_status {};
    if (lstat(file_name, &link_status) != 0) {
        if (errno != ENOENT) {
            note_error(errno);
            return write_cannot_create;
        }
        const TemporaryResult result = replace_through_temporary(file_name, nullptr, bytes, count, rule);
        if (result != temporary_impossible) return result == temporary_done ? write_done : write_failed;
        return create_in_place(file_name, bytes, count, rule);
    }
    struct stat status = link_status;
    const bool linked = S_ISLNK(link_status.st_mode);
    if (linked && rule.refuse_links) {
        note_error(ELOOP);
        return write_cannot_create;
    }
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
        const TemporaryResult result = replace_through_temporary(file_name, &status, bytes, count, rule);
        if (result != temporary_impossible) return result == temporary_done ? write_done : write_failed;
    }
    return write_in_place(file_name, status, bytes, count, rule.refuse_links ? O_NOFOLLOW : 0);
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

namespace {

// The process named in a lock file (its first line), 0 when none can be read.
long lock_holder(int handle)
{
    char text[32] = {};
    const ssize_t got = pread(handle, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    return std::strtol(text, nullptr, 10);
}

bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

LockResult dos_lock_file(const char* file_name, int mode, long& holder)
{
    forget_error();
    dos_release_lock();
    holder = 0;
    const WriteRule rule{true, mode};
    // A lock file removed by its holder between this open and this lock is locked in vain:
    // then the name is tried again.
    for (int attempt = 0; attempt < 8; attempt++) {
        const int handle = open_regular(file_name, O_RDWR | O_CREAT | O_NOFOLLOW, creation_mode(rule));
        if (handle < 0) return lock_impossible;
        holder = lock_holder(handle);
        if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(handle);
            if (error == EWOULDBLOCK) return lock_held;
            note_error(error);
            return lock_impossible;
        }
        struct stat locked {};
        struct stat named {};
        if (fstat(handle, &locked) != 0 || lstat(file_name, &named) != 0 || !same_file(locked, named)) {
            close(handle);
            continue;
        }
        holder = lock_holder(handle);
        char text[32] = {};
        const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
        if (ftruncate(handle, 0) != 0 || pwrite(handle, text, static_cast<size_t>(length), 0) != length) {
            note_error(errno);
            close(handle);
            return lock_impossible;
        }
        give_mode(handle, rule);
        std::snprintf(lock_name, sizeof lock_name, "%s", file_name);
        lock_handle = handle;
        return holder != 0 && holder != static_cast<long>(getpid()) ? lock_taken_over : lock_taken;
    }
    return lock_impossible;
}

void dos_release_lock()
{
    if (lock_handle < 0) return;
    // Removed while still locked, so that nobody takes the lock of a file about to go.
    unlink(lock_name);
    close(lock_handle);
    lock_handle = -1;
    lock_name[0] = '\0';
}

void dos_size_limit_fails_writes() { std::signal(SIGXFSZ, SIG_IGN); }

void dos_remove_temporary_files()
{
    if (temporary_name[0] != '\0') unlink(temporary_name);
    if (lock_name[0] != '\0') unlink(lock_name);
}
