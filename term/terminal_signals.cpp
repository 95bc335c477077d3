// Signals of the terminal binding. A resize, a stop or continue, or a signal whose default is
// to end the program only takes a note and wakes the binding's wait (through a pipe); the
// binding then redraws; or hands the terminal back, stops, and takes the terminal again when it
// continues; or finishes the terminal, writes what the program has left to write, removes its
// temporary files and ends with that signal. A crash signal, or a second ending signal while
// the first is still being served, puts the terminal back at once from the handler
// (async-signal-safe calls only), removes the temporary files and ends with the default action.
// The signal of a file grown past its size limit stays ignored (the program handles the failed
// write), except in a child process, which gets the default actions back.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "pc/dos_files.h"
#include "pc/pc.h"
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
volatile sig_atomic_t stop_pending = 0;
volatile sig_atomic_t continue_pending = 0;
volatile sig_atomic_t ending_signal = 0;

// Every signal whose default action ends the program without a crash. The real-time signals
// (whose numbers the C library fixes at run time) are caught as well.
constexpr int ending_signals[] = {SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGPIPE, SIGIO,   SIGPWR,  SIGXCPU, SIGSTKFLT};
constexpr int crash_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};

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
    dos_remove_temporary_files();
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void on_resize(int)
{
    resize_pending = 1;
    wake();
}

void on_stop(int)
{
    stop_pending = 1;
    wake();
}

void on_continue(int)
{
    continue_pending = 1;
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

void for_each_ending_signal(void (*act)(int signal_number))
{
    for (int signal_number : ending_signals) act(signal_number);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; signal_number++) act(signal_number);
}

// Hands the terminal back and stops as the default action would; the terminal is taken again
// when the program continues. (Where nobody could continue it, an orphaned process group,
// the system does not stop it, and the terminal is taken again at once.)
void stop_now()
{
    terminal_suspend();
    std::signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    catch_signal(SIGTSTP, on_stop, 0);
    continue_pending = 0;
    terminal_resume();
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
    catch_signal(SIGTSTP, on_stop, 0);
    catch_signal(SIGCONT, on_continue, 0);
    for_each_ending_signal([](int signal_number) { catch_signal(signal_number, on_ending, 0); });
    for (int signal_number : crash_signals) catch_signal(signal_number, on_crash, SA_RESETHAND);
}

int signals_wake_fd() { return signal_state.wake_pipe[0]; }

void signals_reset()
{
    char bytes[64];
    while (signal_state.wake_pipe[0] >= 0 && read(signal_state.wake_pipe[0], bytes, sizeof bytes) > 0) {}
    resize_pending = 0;
    ending_signal = 0;
    stop_pending = 0;
    continue_pending = 0;
}

void signals_serve()
{
    char bytes[64];
    while (signal_state.wake_pipe[0] >= 0 && read(signal_state.wake_pipe[0], bytes, sizeof bytes) > 0) {}
    if (resize_pending) {
        resize_pending = 0;
        screen_size_changed();
    }
    if (stop_pending) {
        stop_pending = 0;
        stop_now();
    }
    if (continue_pending) {
        continue_pending = 0;
        terminal_resume();
    }
    if (ending_signal != 0) {
        const int signal_number = ending_signal;
        if (pc_ending_routine) pc_ending_routine();
        terminal_finish();
        dos_remove_temporary_files();
        std::fflush(nullptr);
        std::signal(signal_number, SIG_DFL);
        raise(signal_number);
        _exit(128 + signal_number);
    }
}

void signals_default()
{
    for (int signal_number : {SIGWINCH, SIGTSTP, SIGCONT, SIGXFSZ}) std::signal(signal_number, SIG_DFL);
    for_each_ending_signal([](int signal_number) { std::signal(signal_number, SIG_DFL); });
    for (int signal_number : crash_signals) std::signal(signal_number, SIG_DFL);
}

void signals_ignore_interrupts(bool ignore)
{
    // The command's keys stop the command, not the program waiting for it.
    if (ignore) {
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGQUIT, SIG_IGN);
        std::signal(SIGTSTP, SIG_IGN);
    } else {
        catch_signal(SIGINT, on_ending, 0);
        catch_signal(SIGQUIT, on_ending, 0);
        catch_signal(SIGTSTP, on_stop, 0);
    }
}
