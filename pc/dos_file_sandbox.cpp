// The file sandbox: names mapped to files kept in memory, or to nothing for a file deleted in
// it, with C streams over the kept files so that the file services' callers read and write
// them as they do files on disk.
#include "pc/dos_file_sandbox.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

struct SandboxFile {
    std::vector<uint8_t> bytes;
    int open_streams = 0;
};

struct SandboxStream {
    std::FILE* stream = nullptr;
    int file = 0;
    uint64_t generation = 0;
    uint64_t position = 0;
    bool append = false;
};

constexpr int name_absent = -1;

struct Sandbox {
    bool on = false;
    // Streams opened before the sandbox was last turned off or on fail instead of reaching
    // files that are gone.
    uint64_t generation = 0;
    std::map<std::string, int> names;              // name to index in files, or name_absent
    std::deque<SandboxFile> files;                 // a file deleted while a stream is open on it stays here
    std::map<std::FILE*, SandboxStream*> streams;  // the open streams on the files
    uint64_t bytes_held = 0;
};

Sandbox sandbox;

// Room for a file of this many bytes in place of one of old_count; errno ENOSPC when none.
bool room_for(uint64_t count, uint64_t old_count)
{
    if (sandbox.bytes_held - old_count + count <= sandbox_byte_limit) return true;
    errno = ENOSPC;
    return false;
}

void set_length(SandboxFile& file, size_t count)
{
    sandbox.bytes_held = sandbox.bytes_held - file.bytes.size() + count;
    file.bytes.resize(count);
}

// Forgets what a name held; its bytes go when no stream is open on them.
void let_go(const std::string& name)
{
    const auto found = sandbox.names.find(name);
    if (found == sandbox.names.end() || found->second == name_absent) return;
    SandboxFile& file = sandbox.files[static_cast<size_t>(found->second)];
    if (file.open_streams == 0) {
        set_length(file, 0);
        file.bytes.shrink_to_fit();
    }
    found->second = name_absent;
}

// The file kept under name, created empty (or with count bytes) when it is not kept; null with
// errno set past the limits.
SandboxFile* keep(const std::string& name, const uint8_t* bytes, uint32_t count)
{
    const auto found = sandbox.names.find(name);
    if (found != sandbox.names.end() && found->second != name_absent)
        return &sandbox.files[static_cast<size_t>(found->second)];
    if (!room_for(count, 0)) return nullptr;
    // Files deleted and made again under one name each take a new place: both are bounded.
    if ((found == sandbox.names.end() && static_cast<int>(sandbox.names.size()) >= sandbox_file_limit) ||
        static_cast<int>(sandbox.files.size()) >= sandbox_file_limit) {
        errno = ENOSPC;
        return nullptr;
    }
    sandbox.files.emplace_back();
    SandboxFile& file = sandbox.files.back();
    set_length(file, count);
    if (count > 0) std::memcpy(file.bytes.data(), bytes, count);
    sandbox.names[name] = static_cast<int>(sandbox.files.size() - 1);
    return &file;
}

int index_of(const std::string& name)
{
    const auto found = sandbox.names.find(name);
    return found == sandbox.names.end() ? name_absent : found->second;
}

SandboxFile* live_file(const SandboxStream& stream)
{
    if (stream.generation != sandbox.generation) {
        errno = EIO;
        return nullptr;
    }
    return &sandbox.files[static_cast<size_t>(stream.file)];
}

ssize_t stream_read(void* cookie, char* buffer, size_t size)
{
    SandboxStream& stream = *static_cast<SandboxStream*>(cookie);
    const SandboxFile* file = live_file(stream);
    if (!file) return -1;
    if (stream.position >= file->bytes.size()) return 0;
    const size_t count = std::min<size_t>(size, file->bytes.size() - stream.position);
    std::memcpy(buffer, file->bytes.data() + stream.position, count);
    stream.position += count;
    return static_cast<ssize_t>(count);
}

ssize_t stream_write(void* cookie, const char* buffer, size_t size)
{
    SandboxStream& stream = *static_cast<SandboxStream*>(cookie);
    SandboxFile* file = live_file(stream);
    if (!file) return -1;
    if (stream.append) stream.position = file->bytes.size();
    const uint64_t end = std::max<uint64_t>(stream.position + size, file->bytes.size());
    if (!room_for(end, file->bytes.size())) return -1;
    set_length(*file, end);
    std::memcpy(file->bytes.data() + stream.position, buffer, size);
    stream.position += size;
    return static_cast<ssize_t>(size);
}

int stream_seek(void* cookie, off64_t* offset, int whence)
{
    SandboxStream& stream = *static_cast<SandboxStream*>(cookie);
    const SandboxFile* file = live_file(stream);
    if (!file) return -1;
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(stream.position);
    if (whence == SEEK_END) base = static_cast<int64_t>(file->bytes.size());
    if (base + *offset < 0) {
        errno = EINVAL;
        return -1;
    }
    stream.position = static_cast<uint64_t>(base + *offset);
    *offset = static_cast<off64_t>(stream.position);
    return 0;
}

int stream_close(void* cookie)
{
    const SandboxStream* stream = static_cast<SandboxStream*>(cookie);
    if (stream->generation == sandbox.generation) {
        sandbox.files[static_cast<size_t>(stream->file)].open_streams--;
        sandbox.streams.erase(stream->stream);
    }
    delete stream;
    return 0;
}

const cookie_io_functions_t stream_functions = {stream_read, stream_write, stream_seek, stream_close};

std::FILE* open_stream(int index, const char* mode, bool append)
{
    auto* cookie = new SandboxStream{nullptr, index, sandbox.generation, 0, append};
    std::FILE* stream = fopencookie(cookie, mode, stream_functions);
    if (!stream) {
        delete cookie;
        return nullptr;
    }
    cookie->stream = stream;
    sandbox.streams[stream] = cookie;
    // Unbuffered, so that the journal's writes reach the file at once, as on disk.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    SandboxFile& file = sandbox.files[static_cast<size_t>(index)];
    file.open_streams++;
    if (append) cookie->position = file.bytes.size();
    return stream;
}

}  // namespace

void dos_sandbox_on()
{
    dos_sandbox_off();
    sandbox.on = true;
}

void dos_sandbox_off()
{
    const uint64_t generation = sandbox.generation;
    sandbox = Sandbox{};
    sandbox.generation = generation + 1;
}

bool dos_sandbox_is_on() { return sandbox.on; }

bool dos_sandbox_put_file(const char* file_name, const uint8_t* bytes, uint32_t count)
{
    const std::string name = file_name;
    const int index = index_of(name);
    if (index != name_absent) {
        SandboxFile& file = sandbox.files[static_cast<size_t>(index)];
        if (!room_for(count, file.bytes.size())) return false;
        set_length(file, count);
        if (count > 0) std::memcpy(file.bytes.data(), bytes, count);
        return true;
    }
    return keep(name, bytes, count) != nullptr;
}

bool dos_sandbox_hide_file(const char* file_name)
{
    const std::string name = file_name;
    if (sandbox.names.count(name) == 0 && static_cast<int>(sandbox.names.size()) >= sandbox_file_limit) {
        errno = ENOSPC;
        return false;
    }
    let_go(name);
    sandbox.names[name] = name_absent;
    return true;
}

uint64_t dos_sandbox_bytes_held() { return sandbox.bytes_held; }

SandboxView sandbox_view(const char* file_name, uint32_t& length)
{
    const auto found = sandbox.names.find(file_name);
    if (found == sandbox.names.end()) return sandbox_from_disk;
    if (found->second == name_absent) return sandbox_absent;
    length = static_cast<uint32_t>(sandbox.files[static_cast<size_t>(found->second)].bytes.size());
    return sandbox_kept;
}

std::FILE* sandbox_open_read(const char* file_name)
{
    const int index = index_of(file_name);
    if (index == name_absent) {
        errno = ENOENT;
        return nullptr;
    }
    return open_stream(index, "rb", false);
}

std::FILE* sandbox_open_create(const char* file_name)
{
    SandboxFile* file = keep(file_name, nullptr, 0);
    if (!file) return nullptr;
    set_length(*file, 0);
    return open_stream(index_of(file_name), "wb", false);
}

std::FILE* sandbox_open_append(const char* file_name, const uint8_t* disk_bytes, uint32_t disk_count)
{
    if (!keep(file_name, disk_bytes, disk_count)) return nullptr;
    return open_stream(index_of(file_name), "ab", true);
}

bool sandbox_stream(std::FILE* stream) { return fileno(stream) < 0; }

uint32_t sandbox_write_stream(std::FILE* stream, const uint8_t* bytes, uint32_t count)
{
    const auto found = sandbox.streams.find(stream);
    if (found == sandbox.streams.end()) {
        errno = EIO;
        return 0;
    }
    const ssize_t written = stream_write(found->second, reinterpret_cast<const char*>(bytes), count);
    return written < 0 ? 0 : static_cast<uint32_t>(written);
}

bool sandbox_cut(const char* file_name, uint32_t length, const uint8_t* disk_bytes, uint32_t disk_count)
{
    SandboxFile* file = keep(file_name, disk_bytes, disk_count);
    if (!file) return false;
    if (length > file->bytes.size() && !room_for(length, file->bytes.size())) return false;
    set_length(*file, length);
    return true;
}

bool sandbox_rename(const char* from, const char* to, const uint8_t* disk_bytes, uint32_t disk_count)
{
    const std::string source = from;
    const std::string target = to;
    if (source == target) return true;
    // The target's name must be free to take, and the source's bytes kept, before either changes.
    if (sandbox.names.count(target) == 0 &&
        static_cast<int>(sandbox.names.size()) + 1 >= sandbox_file_limit) {
        errno = ENOSPC;
        return false;
    }
    if (!keep(source, disk_bytes, disk_count)) return false;
    let_go(target);
    sandbox.names[target] = sandbox.names[source];
    sandbox.names[source] = name_absent;
    return true;
}
