// The terminal binding's clock and waits.
#include "term/terminal_clock.h"

#include <poll.h>

#include <ctime>

#include "pc/pc.h"

// Seconds and nanoseconds of CLOCK_MONOTONIC are folded into one microsecond count: 3 s and 250000
// ns give 3000250.
uint64_t monotonic_us()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

bool playback_polling() { return pc.status.mode != run_recording; }

bool poll_due(PollGate& gate, uint64_t interval_us)
{
    // Whenever the mode is not run_recording, only every poll_stride-th call goes on to read the
    // clock, and the other calls return false at once.
    if (playback_polling() && ++gate.polls < poll_stride) return false;
    gate.polls = 0;
    const uint64_t now = monotonic_us();
    if (now - gate.last_us < interval_us) return false;
    gate.last_us = now;
    return true;
}

bool wait_readable_or_woken(int fd, int wake_fd, int64_t wait_us)
{
    pollfd watched[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    timespec limit{};
    if (wait_us >= 0) {
        // A wait of 1500000 us becomes 1 s and 500000000 ns.
        limit.tv_sec = wait_us / 1000000;
        limit.tv_nsec = (wait_us % 1000000) * 1000;
    }
    // A null limit lets ppoll wait without end. Timeouts and errors give false, and so does a wake
    // alone, since only the first entry is tested below.
    if (ppoll(watched, 2, wait_us >= 0 ? &limit : nullptr, nullptr) <= 0) return false;
    return fd >= 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}
