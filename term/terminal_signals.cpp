// Signals of the terminal binding. A resize, SIGTERM, SIGHUP, SIGINT or SIGQUIT only takes a
// note and wakes the binding's wait (through a pipe); the binding then redraws, or finishes
// the terminal, flushes the files and ends with that signal. A crash signal, or a second
// ending signal while the first is still being served, puts the terminal back at once from
// the handler (async-signal-safe calls only) and ends with the default action.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "term/terminal_parts.h"

namespace {

constexpr int restore_text_size = 256;

struct SignalState {
    int wake_pipe[2] = {-1, -1};
    termios saved_modes{};
    char restore_text[restore_text_size] = {};
    int restore_length = 0;
};

SignalState signal_state;
volatile sig_atomic_t resize_pending = 0;
volatile sig_atomic_t ending_signal = 0;

constexpr int ending_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crash_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void wake()
{
    const char byte = 1;
    const int saved_errno = errno;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = write(signal_state.wake_pipe[1], &byte, 1);
    errno = saved_errno;
}

void restore_now()
{
    // Nothing more can be done for a terminal that takes no output.
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, signal_state.restore_text, signal_state.restore_length);
    tcsetattr(STDIN_FILENO, TCSANOW, &signal_state.saved_modes);
}

void die_with(int signal_number)
{
    restore_now();
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void on_resize(int)
{
    resize_pending = 1;
    wake();
}

void on_ending(int signal_number)
{
    if (ending_signal != 0) {
        die_with(signal_number);
        return;
    }
    ending_signal = signal_number;
    wake();
}

void on_crash(int signal_number) { die_with(signal_number); }

void catch_signal(int signal_number, void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void signals_start(const termios& saved, const char* restore_text)
{
    signal_state.saved_modes = saved;
    const int length = static_cast<int>(std::strlen(restore_text));
    signal_state.restore_length = length < restore_text_size ? length : restore_text_size - 1;
    std::memcpy(signal_state.restore_text, restore_text, signal_state.restore_length);
    if (signal_state.wake_pipe[0] < 0 && pipe2(signal_state.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        signal_state.wake_pipe[0] = -1;
        signal_state.wake_pipe[1] = -1;
    }
    catch_signal(SIGWINCH, on_resize, 0);
    for (int signal_number : ending_signals) catch_signal(signal_number, on_ending, 0);
    for (int signal_number : crash_signals) catch_signal(signal_number, on_crash, SA_RESETHAND);
}

int signals_wake_fd() { return signal_state.wake_pipe[0]; }

void signals_reset()
{
    char bytes[64];
    while (signal_state.wake_pipe[0] >= 0 && read(signal_state.wake_pipe[0], bytes, sizeof bytes) > 0) {}
    resize_pending = 0;
    ending_signal = 0;
}

void signals_serve()
{
    char bytes[64];
    while (signal_state.wake_pipe[0] >= 0 && read(signal_state.wake_pipe[0], bytes, sizeof bytes) > 0) {}
    if (resize_pending) {
        resize_pending = 0;
        screen_size_changed();
    }
    if (ending_signal != 0) {
        const int signal_number = ending_signal;
        terminal_finish();
        std::fflush(nullptr);
        std::signal(signal_number, SIG_DFL);
        raise(signal_number);
        _exit(128 + signal_number);
    }
}

void signals_default()
{
    std::signal(SIGWINCH, SIG_DFL);
    for (int signal_number : ending_signals) std::signal(signal_number, SIG_DFL);
    for (int signal_number : crash_signals) std::signal(signal_number, SIG_DFL);
}

void signals_ignore_interrupts(bool ignore)
{
    if (ignore) {
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGQUIT, SIG_IGN);
    } else {
        catch_signal(SIGINT, on_ending, 0);
        catch_signal(SIGQUIT, on_ending, 0);
    }
}
