// The pieces of the terminal binding and what they share: the drawing (terminal_screen.cpp),
// the signals (terminal_signals.cpp) and the hooks with start and finish (terminal.cpp).
#pragma once

#include <termios.h>

#include <cstdint>

// Drawing.
// The terminal named by TERM is known and can address its cursor.
bool screen_terminal_capable();
// Load the terminal's description and sequences for the session. Returns how many colours
// cells are drawn with: 16, 8, or 0 (no colours: the monochrome looks); -1 when the terminal
// cannot be used.
int screen_start();
// Switch to the terminal's full-screen mode (its alternate screen) and draw everything anew.
void screen_enter();
// Show display memory, the border and the cursor. throttled: a playback polls, and a picture is
// shown about 60 times a second. Nothing is shown while a quiet playback runs.
void screen_present(bool throttled);
// Take the terminal's current size and draw everything again.
void screen_size_changed();
// The terminal holds an 80x25 picture.
bool screen_large_enough();
// The terminal's size as last taken.
void screen_size(int& rows, int& columns);
// Forget what the terminal shows, so the next picture is sent whole.
void screen_invalidate();
// Before the terminal is handed back: its own cursor shape, if it was changed, and the cursor
// at the start of the last row (where a terminal without an alternate screen goes on).
void screen_leave();
// Ring the terminal's bell.
void screen_bell();
// Microseconds until the status line's message runs out and it must be drawn again (-1: none).
int64_t screen_status_wait_us();
// A warning on a row below the picture, above the status line where there is room (empty:
// none). False when the terminal has no row below the picture to show it on.
bool screen_warning(const char* text);

// Signals.
// Catch the signals that end, crash or resize the program. saved: the terminal's modes before
// the binding started; restore_text: what puts the terminal's screen back, written from a
// signal handler when there is no time for anything else.
void signals_start(const termios& saved, const char* restore_text);
// Readable once a signal has come; every wait of the binding watches it.
int signals_wake_fd();
// Act on the signals that came: redraw after a resize, end the program after SIGTERM or SIGHUP.
void signals_serve();
// Put the default actions back (in a child process before it runs a command).
void signals_default();
// While a command runs in the terminal, Ctrl-C and Ctrl-\ are the command's.
void signals_ignore_interrupts(bool ignore);
// Forget the signals noted and not yet served.
void signals_reset();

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

// Start and finish.
// Put the terminal back as it was; harmless when already done.
void terminal_finish();
// Before the program stops: the terminal handed back as at the finish. When it continues: the
// terminal taken again and redrawn whole. Both harmless when the binding does not hold it.
void terminal_suspend();
void terminal_resume();
// Microseconds of a clock that never jumps.
uint64_t monotonic_us();
// Wait until fd is readable, a signal came, or wait_us passed (-1: no limit). True: fd readable.
bool wait_readable(int fd, int64_t wait_us);
