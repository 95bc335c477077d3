// Failures of the file services.
#include "tests/file_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "pc/dos_file_calls.h"

namespace {

struct FaultPlan {
    bool active = false;
    FileFault fault = FileFault::create;
    std::string name_part;
    uint64_t bytes_left = 0;
    bool short_write_done = false;
    // Only handles opened for writing on struck files; write faults touch no other handle.
    std::set<int> handles;  // open handles of the files the fault strikes
};

FaultPlan plan;

bool struck(const char* file_name)
{
    // An empty name_part strikes every file; otherwise any name containing it.
    return plan.active &&
           (plan.name_part.empty() || std::string(file_name).find(plan.name_part) != std::string::npos);
}

int faulty_open(const char* file_name, int flags, mode_t mode)
{
    const bool writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    const FileFault refused = writing ? FileFault::create : FileFault::read;
    // The refusal is made without calling open; create strikes only opens for writing and read
    // only opens for reading.
    if (struck(file_name) && plan.fault == refused) {
        errno = EACCES;
        return -1;
    }
    const int handle = open(file_name, flags, mode);
    if (handle >= 0) {
        // A handle number freed by a close may come back for another file.
        plan.handles.erase(handle);
        if (writing && struck(file_name)) plan.handles.insert(handle);
    }
    return handle;
}

ssize_t faulty_write(int handle, const void* bytes, size_t count)
{
    // The create and read faults act at open only, so their writes pass straight through.
    if (!plan.active || plan.handles.count(handle) == 0 || plan.fault == FileFault::create ||
        plan.fault == FileFault::read)
        return write(handle, bytes, count);
    // bytes_left counts down across every struck handle; a write that fits passes whole.
    if (plan.bytes_left >= count) {
        plan.bytes_left -= count;
        return write(handle, bytes, count);
    }
    // A write crossing the allowance is cut to what is left. Example: 3 left, 5 asked, 3 written.
    if (plan.bytes_left > 0) {
        const size_t some = static_cast<size_t>(plan.bytes_left);
        plan.bytes_left = 0;
        return write(handle, bytes, some);
    }
    // The half write happens once; a 1-byte write skips it and fails at once.
    if (plan.fault == FileFault::short_write && !plan.short_write_done && count > 1) {
        plan.short_write_done = true;
        return write(handle, bytes, count / 2);
    }
    // too_big fails with EFBIG; disk_full, and short_write after its half write, with ENOSPC.
    errno = plan.fault == FileFault::too_big ? EFBIG : ENOSPC;
    return -1;
}

}  // namespace

FileFaults::FileFaults(FileFault fault, std::string name_part, uint32_t after_bytes)
{
    // The single plan is reset, so an earlier object's counters and handles do not carry over.
    plan = FaultPlan{};
    plan.active = true;
    plan.fault = fault;
    plan.name_part = std::move(name_part);
    plan.bytes_left = after_bytes;
    dos_file_calls.open = faulty_open;
    dos_file_calls.write = faulty_write;
}

FileFaults::~FileFaults()
{
    plan = FaultPlan{};
    // The platform's own file calls are put back.
    dos_file_calls_reset();
}

// Only active is cleared: writes pass through again, but the redirected calls stay until the
// destructor.
void FileFaults::lift() { plan.active = false; }
