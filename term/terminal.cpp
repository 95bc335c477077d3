// The terminal binding: takes over the terminal (raw modes, its full-screen mode), installs the
// PcBinding hooks (keys, clock, sleep, bell, text mode, command interpreter, program end), and
// puts the terminal back on every way out.
#include "term/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "term/key_decoder.h"
#include "term/mouse_keys.h"
#include "term/terminal_parts.h"
#include "term/terminfo.h"

namespace {

constexpr uint64_t resize_wait_us = 500000;
// xterm's mouse modes, which terminfo does not describe: presses, releases and drags (1002) in
// the SGR form (1006); a terminal that knows only presses and releases (1000, the Linux
// console) keeps that. Off resets every mode and form, also those that a program run from the
// shell may have left on (any motion, the UTF-8 and urxvt forms).
constexpr const char* mouse_on_text = "\033[?1000h\033[?1002h\033[?1006h";
constexpr const char* mouse_off_text = "\033[?1006l\033[?1015l\033[?1005l\033[?1003l\033[?1002l\033[?1000l";
constexpr int64_t longest_sleep_us = 1000000;
constexpr int restore_text_size = 256;
// How often a running playback looks for a typed key: ESC interrupts it at once to the eye.
constexpr uint64_t key_poll_interval_us = 1000;

struct TerminalState {
    bool active = false;  // the binding holds the terminal
    bool finish_registered = false;
    bool input_closed = false;                         // the terminal will send nothing more (hung up)
    termios saved_modes{};                             // the terminal's modes before the binding started
    termios raw_modes{};                               // and while it holds the terminal
    char restore_text[restore_text_size] = {};         // what puts the terminal's screen back
    char signal_restore_text[restore_text_size] = {};  // and that with the cursor style too
    KeyDecoder decoder;
    MouseDrag drag;
    PollGate key_polls;
    bool mouse = false;  // the terminal reports the mouse: its modes are set and reset
};

TerminalState terminal;

// Appends a terminfo string to text without its padding ("$<5>"): it is written raw.
void append_capability(char* text, const char* name)
{
    const char* value = terminfo_string(name);
    if (value == nullptr) return;
    size_t length = std::strlen(text);
    for (; *value != '\0' && length + 1 < restore_text_size; value++) {
        if (value[0] == '$' && value[1] == '<') {
            const char* end = std::strchr(value, '>');
            if (end != nullptr) {
                value = end;
                continue;
            }
        }
        text[length++] = *value;
    }
    text[length] = '\0';
}

// What the program wrote to the console, for the user's terminal after the program has ended:
// line controls as they are, other bytes as their glyphs; the bells have already rung.
void write_console_transcript()
{
    uint8_t last = '\n';
    for (int i = 0; i < pc.console_log_length; i++) {
        const uint8_t byte = static_cast<uint8_t>(pc.console_log[i]);
        if (byte == 7) continue;
        last = byte;
        if (byte == '\n' || byte == '\r' || byte == '\b' || byte == '\t') {
            std::fputc(byte, stdout);
            continue;
        }
        char glyph[cp437_utf8_max];
        const int length = cp437_utf8(byte, glyph);
        std::fwrite(glyph, 1, length, stdout);
    }
    if (last != '\n') std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The rows of text the program leaves in display memory when it ends, for the user's terminal,
// where the PC's screen would have kept them in view: from the first row that holds more than
// blanks to the last, each without its trailing blanks. A cleared screen leaves nothing.
void write_leftover_screen()
{
    const uint8_t* memory = pc_display_memory();
    auto blank_from = [memory](int row) {
        int column = pc_columns;
        while (column > 0) {
            const uint8_t character = memory[(row * pc_columns + column - 1) * 2];
            if (character != ' ' && character != 0) break;
            column--;
        }
        return column;
    };
    int first = 0;
    while (first < pc_rows && blank_from(first) == 0) first++;
    int last = pc_rows - 1;
    while (last >= first && blank_from(last) == 0) last--;
    for (int row = first; row <= last; row++) {
        const int end = blank_from(row);
        for (int column = 0; column < end; column++) {
            char glyph[cp437_utf8_max];
            const uint8_t character = memory[(row * pc_columns + column) * 2];
            const int length = cp437_utf8(character == 0 ? ' ' : character, glyph);
            std::fwrite(glyph, 1, length, stdout);
        }
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

// Takes what the terminal has sent, a byte at a time, until it makes a key, and turns it, and
// any key whose time is up, into PC keys; a mouse report becomes the keys it stands for. Bytes
// beyond that key stay in the terminal's queue, which serves as the keyboard buffer: keys typed
// ahead of the shell command reach the shell, as they did on the PC, instead of the picture
// after it. While the terminal is too small to show the picture, keys wait there as well.
void take_input()
{
    if (!screen_large_enough()) return;
    TerminalInput inputs[key_decoder_capacity + 1];
    const int capacity = key_decoder_capacity + 1;
    int found = decode_keys(terminal.decoder, nullptr, 0, monotonic_us(), inputs, capacity);
    int keys = 0;
    for (;;) {
        for (int i = 0; i < found; i++) {
            if (!inputs[i].is_mouse) {
                pc_push_key(inputs[i].key.character, inputs[i].key.scan);
                keys++;
                continue;
            }
            PcKey mouse[mouse_keys_max];
            const int count = mouse_keys(inputs[i].mouse, pc.status, pc.cursor, terminal.drag, mouse);
            for (int k = 0; k < count; k++) pc_push_key(mouse[k].character, mouse[k].scan);
            keys += count;
        }
        if (keys > 0 || terminal.input_closed || !wait_readable(STDIN_FILENO, 0)) return;
        uint8_t byte = 0;
        const ssize_t got = read(STDIN_FILENO, &byte, 1);
        found = 0;
        if (got == 1)
            found = decode_keys(terminal.decoder, &byte, 1, monotonic_us(), inputs, capacity);
        else if (got == 0 || (errno != EINTR && errno != EAGAIN))
            terminal.input_closed = true;
    }
}

// The terminal's input, where the binding reads it now: none while keys wait in its queue.
int input_fd() { return terminal.input_closed || !screen_large_enough() ? -1 : STDIN_FILENO; }

// Waits for input at most wait_us (-1: no limit), and less where an unfinished key is due to be
// settled or the status line's message runs out; the status line is drawn again once it has.
void wait_for_input(int64_t wait_us)
{
    const int64_t settle = screen_large_enough() ? key_decoder_wait_us(terminal.decoder, monotonic_us()) : -1;
    const int64_t message = screen_status_wait_us();
    for (const int64_t limit : {settle, message})
        if (limit >= 0 && (wait_us < 0 || limit < wait_us)) wait_us = limit;
    wait_readable(input_fd(), wait_us);
    if (message >= 0 && screen_status_wait_us() < 0) screen_present(false);
}

bool terminal_fetch_keys(bool block)
{
    if (!block && playback_polling() && !poll_due(terminal.key_polls, key_poll_interval_us)) return true;
    for (;;) {
        signals_serve();
        take_input();
        if (pc.keyboard.count > 0) return true;
        if (terminal.input_closed) return false;
        if (!block) return true;
        wait_for_input(-1);
    }
}

[[noreturn]] void terminal_no_more_keys()
{
    terminal_finish();
    std::exit(1);
}

uint64_t terminal_clock_us()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const uint64_t seconds = static_cast<uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
    return seconds * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

// The monotonic time at which the time of day when (which may lie past midnight) comes, at
// most a second ahead, so that a clock set back cannot hold the program.
uint64_t monotonic_deadline(uint64_t when)
{
    const int64_t day = static_cast<int64_t>(microseconds_per_day);
    int64_t delta =
        static_cast<int64_t>(when % microseconds_per_day) - static_cast<int64_t>(terminal_clock_us());
    if (delta > day / 2) delta -= day;
    if (delta < -day / 2) delta += day;
    if (delta > longest_sleep_us) delta = longest_sleep_us;
    return monotonic_us() + static_cast<uint64_t>(delta > 0 ? delta : 0);
}

void terminal_sleep_until_us(uint64_t when)
{
    screen_present(false);
    const uint64_t end = monotonic_deadline(when);
    for (;;) {
        signals_serve();
        const uint64_t now = monotonic_us();
        if (now >= end) return;
        wait_readable(-1, static_cast<int64_t>(end - now));
    }
}

// Sleeps as terminal_sleep_until_us does and takes each key as it comes: the wait ends when one
// is in the keyboard buffer. An unfinished key (a lone ESC) is settled when its time is up.
void terminal_wait_key_until_us(uint64_t when)
{
    screen_present(false);
    const uint64_t end = monotonic_deadline(when);
    for (;;) {
        signals_serve();
        take_input();
        const uint64_t now = monotonic_us();
        if (pc.keyboard.count > 0 || now >= end) return;
        wait_for_input(static_cast<int64_t>(end - now));
    }
}

// The picture is already in display memory; the transcript is written at the end.
void terminal_console_byte(uint8_t) {}

void terminal_bell() { screen_bell(); }

bool terminal_show_warning(const char* text) { return screen_warning(text); }

// The terminal has no speaker; a tone is the wait that sound_wait makes of it.
void terminal_speaker(uint16_t) {}

// The mode command's part: ask the terminal to become at least 80x25 and see whether it did.
bool terminal_set_text_mode()
{
    if (!screen_large_enough()) {
        int rows = 0;
        int columns = 0;
        screen_size(rows, columns);
        char request[32];
        const int length =
            std::snprintf(request, sizeof request, "\033[8;%d;%dt", rows > pc_rows ? rows : pc_rows,
                          columns > pc_columns ? columns : pc_columns);
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, request, length);
        const uint64_t end = monotonic_us() + resize_wait_us;
        for (uint64_t now = monotonic_us(); !screen_large_enough() && now < end; now = monotonic_us()) {
            wait_readable(-1, static_cast<int64_t>(end - now));
            signals_serve();
        }
        screen_size_changed();
    }
    if (!screen_large_enough()) return false;
    pc_set_video_mode(3);
    return true;
}

// Every byte as typed: no echo, no signal keys, no CR translation, no flow control, all eight
// bits; and a line feed written is only a line feed, a cheap move down.
void make_raw_modes()
{
    termios& modes = terminal.raw_modes;
    modes = terminal.saved_modes;
    modes.c_oflag &= ~ONLCR;
    modes.c_lflag &= ~(ECHO | ICANON | ISIG | IEXTEN);
    modes.c_iflag &= ~(ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF | BRKINT | PARMRK);
    modes.c_cflag = (modes.c_cflag & ~CSIZE) | CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
}

void write_text(const char* text)
{
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text, std::strlen(text));
}

void enter_terminal()
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw_modes);
    screen_enter();
    if (terminal.mouse) {
        write_text(mouse_off_text);
        write_text(mouse_on_text);
    }
    terminal.drag = MouseDrag{};
}

// The terminal's own cursor style where it was changed, the cursor on the last row, the restore
// text (rendition, cursor visibility, main screen) and the saved modes.
void leave_terminal()
{
    std::fflush(stdout);
    screen_leave();
    write_text(terminal.restore_text);
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.saved_modes);
}

// A shell with job control that ended without giving the terminal back (killed, say) leaves it
// to a process group that is gone: the binding makes its own group the terminal's again.
void take_terminal_back()
{
    if (tcgetpgrp(STDIN_FILENO) == getpgrp()) return;
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGTTOU, &ignore, &previous);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    sigaction(SIGTTOU, &previous, nullptr);
}

// Hands the terminal, in its own modes and on its normal screen, to the user's shell with the
// notice on a line of its own, waits for the shell, and takes the terminal back.
int terminal_run_command(const char* command, const char* notice)
{
    leave_terminal();
    if (notice != nullptr) std::printf("\r\n%s\r\n", notice);
    std::fflush(nullptr);
    const char* shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
    signals_ignore_interrupts(true);
    const pid_t child = fork();
    if (child == 0) {
        signals_default();
        if (command != nullptr)
            execl(shell, shell, "-c", command, static_cast<char*>(nullptr));
        else
            execl(shell, shell, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = -1;
    int wait_status = 0;
    if (child > 0) {
        pid_t waited = -1;
        do waited = waitpid(child, &wait_status, 0);
        while (waited < 0 && errno == EINTR);
        if (waited == child && WIFEXITED(wait_status)) status = WEXITSTATUS(wait_status);
    }
    signals_ignore_interrupts(false);
    take_terminal_back();
    // Entering takes the terminal's size afresh; the picture is drawn whole at the next wait,
    // once the caller has put it back.
    enter_terminal();
    key_decoder_reset(terminal.decoder);
    return status;
}

[[noreturn]] void terminal_end_program(int code)
{
    terminal_finish();
    if (code != 0)
        write_console_transcript();
    else
        write_leftover_screen();
    std::exit(code);
}

void finish_at_exit() { terminal_finish(); }

}  // namespace

uint64_t monotonic_us()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000 + static_cast<uint64_t>(now.tv_nsec) / 1000;
}

bool playback_polling() { return pc.status.mode != run_recording; }

bool poll_due(PollGate& gate, uint64_t interval_us)
{
    if (playback_polling() && ++gate.polls < poll_stride) return false;
    gate.polls = 0;
    const uint64_t now = monotonic_us();
    if (now - gate.last_us < interval_us) return false;
    gate.last_us = now;
    return true;
}

bool wait_readable(int fd, int64_t wait_us)
{
    pollfd watched[2] = {{fd, POLLIN, 0}, {signals_wake_fd(), POLLIN, 0}};
    timespec limit{};
    if (wait_us >= 0) {
        limit.tv_sec = wait_us / 1000000;
        limit.tv_nsec = (wait_us % 1000000) * 1000;
    }
    if (ppoll(watched, 2, wait_us >= 0 ? &limit : nullptr, nullptr) <= 0) return false;
    return fd >= 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void terminal_finish()
{
    if (!terminal.active) return;
    terminal.active = false;
    leave_terminal();
}

void terminal_suspend()
{
    if (terminal.active) leave_terminal();
}

void terminal_resume()
{
    if (!terminal.active) return;
    enter_terminal();
    key_decoder_reset(terminal.decoder);
    screen_size_changed();
}

bool terminal_available()
{
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && screen_terminal_capable();
}

void terminal_reset()
{
    terminal_finish();
    terminal.input_closed = false;
    key_decoder_reset(terminal.decoder);
    terminal.drag = MouseDrag{};
    signals_reset();
}

void terminal_start()
{
    terminal_reset();
    tcgetattr(STDIN_FILENO, &terminal.saved_modes);
    const int colours = screen_start();
    if (colours < 0) return;
    terminal.active = true;
    // A terminal without a screen of its own for the picture (the Linux console) is cleared
    // instead, so that no picture is left under what comes next.
    const char* leave_screen = terminfo_string("rmcup") != nullptr ? "rmcup" : "clear";
    // xterm's mouse modes: where the description names a mouse key, or the terminal takes
    // ECMA-48 control sequences (its cursor addressing is one), which ignore a private mode
    // that the terminal does not have.
    const char* address = terminfo_string("cup");
    terminal.mouse =
        terminfo_string("kmous") != nullptr || (address && std::strncmp(address, "\033[", 2) == 0);
    terminal.restore_text[0] = '\0';
    if (terminal.mouse) std::strcat(terminal.restore_text, mouse_off_text);
    append_capability(terminal.restore_text, "sgr0");
    append_capability(terminal.restore_text, "cnorm");
    append_capability(terminal.restore_text, leave_screen);
    // A signal handler cannot know whether the cursor style was changed: it always resets it.
    terminal.signal_restore_text[0] = '\0';
    if (terminal.mouse) std::strcat(terminal.signal_restore_text, mouse_off_text);
    append_capability(terminal.signal_restore_text, "sgr0");
    append_capability(terminal.signal_restore_text, "Se");
    append_capability(terminal.signal_restore_text, "cnorm");
    append_capability(terminal.signal_restore_text, leave_screen);
    // The signals are caught before the modes change, so none can leave the terminal raw.
    signals_start(terminal.saved_modes, terminal.signal_restore_text);
    make_raw_modes();
    enter_terminal();

    pc_select_adapter(colours > 0);
    // Too small a terminal is not in an 80x25 text mode: start-up asks for one.
    if (!screen_large_enough()) pc_set_video_mode(0);

    pc_binding.interactive = true;
    pc_binding.present = screen_present;
    pc_binding.fetch_keys = terminal_fetch_keys;
    pc_binding.no_more_keys = terminal_no_more_keys;
    pc_binding.clock_us = terminal_clock_us;
    pc_binding.sleep_until_us = terminal_sleep_until_us;
    pc_binding.wait_key_until_us = terminal_wait_key_until_us;
    pc_binding.console_byte = terminal_console_byte;
    pc_binding.bell = terminal_bell;
    pc_binding.show_warning = terminal_show_warning;
    pc_binding.speaker = terminal_speaker;
    pc_binding.set_text_mode = terminal_set_text_mode;
    pc_binding.run_command = terminal_run_command;
    pc_binding.end_program = terminal_end_program;

    if (!terminal.finish_registered) {
        terminal.finish_registered = true;
        std::atexit(finish_at_exit);
    }
}
