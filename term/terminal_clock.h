// The terminal binding's clock and waits, below its drawing, its signals and its hooks, which
// all use them.
#pragma once

#include <cstdint>

// Microseconds of a clock that never jumps.
uint64_t monotonic_us();

// Polls while a playback runs come once per journal byte, far more often than anything can
// change for the eye: then the clock is read only every poll_stride polls, and a poll is due
// when interval_us has passed since the last one that was.
constexpr uint32_t poll_stride = 64;

struct PollGate {
    uint32_t polls = 0;
    uint64_t last_us = 0;
};

// True when a playback runs, whose polls are gated.
bool playback_polling();
bool poll_due(PollGate& gate, uint64_t interval_us);

// Wait until fd is readable, wake_fd is readable, or wait_us passed (-1: no limit). True: fd
// readable.
bool wait_readable_or_woken(int fd, int wake_fd, int64_t wait_us);
