// The file sandbox: while it is on, the DOS file services keep every write, create, cut, rename
// and delete in memory, and every read, kind, length and listing sees those changes over the
// files on disk, so that a run replayed for its pictures changes nothing on disk.
#pragma once

#include <cstdint>
#include <cstdio>

// What the sandbox may hold in all: a write past it fails as one on a full disk does.
constexpr uint64_t sandbox_byte_limit = 64ull << 20;
constexpr int sandbox_file_limit = 4096;

// Turns the sandbox on over the files on disk as they are now. Anything held from before is
// dropped.
void dos_sandbox_on();

// Drops everything the sandbox holds and sends the file services to the disk again. Streams
// still open on the sandbox's files fail from here on.
void dos_sandbox_off();

bool dos_sandbox_is_on();

// The view a run starts with, set while the sandbox is on: the file named file_name holds
// exactly count bytes, or (hide) is absent, whatever the disk holds. False past the limits.
bool dos_sandbox_put_file(const char* file_name, const uint8_t* bytes, uint32_t count);
bool dos_sandbox_hide_file(const char* file_name);

// The bytes the sandbox holds now.
uint64_t dos_sandbox_bytes_held();

// For the file services themselves.

enum SandboxView { sandbox_from_disk, sandbox_absent, sandbox_kept };

// How the sandbox sees file_name: as the disk has it, absent, or kept (then length is set).
SandboxView sandbox_view(const char* file_name, uint32_t& length);

// A stream on the kept file_name. Reading: null when it is not kept. Creating: the file kept
// empty. Appending: the file kept with disk_bytes (its bytes on disk) when not yet kept, the
// stream at its end. Null with errno set when the limits are reached.
std::FILE* sandbox_open_read(const char* file_name);
std::FILE* sandbox_open_create(const char* file_name);
std::FILE* sandbox_open_append(const char* file_name, const uint8_t* disk_bytes, uint32_t disk_count);

bool sandbox_stream(std::FILE* stream);
// Writes to a sandbox stream as dos_write_stream does: all or, past the limits, none.
uint32_t sandbox_write_stream(std::FILE* stream, const uint8_t* bytes, uint32_t count);

// The sandbox's side of the services; each false with errno set on failure.
bool sandbox_cut(const char* file_name, uint32_t length, const uint8_t* disk_bytes, uint32_t disk_count);
bool sandbox_rename(const char* from, const char* to, const uint8_t* disk_bytes, uint32_t disk_count);
