"""The terminal comes back as it was on every way out, a start-up refusal stays readable, and a
terminal smaller than 80x25 is asked to grow, refused, or shown a notice while it is small.
"""
import signal
import sys
import tempfile
import termios

from terminal_harness import PLAIN_TERM_NAME, PROBE, TESSED, Terminal, require_built

RESTORED_LOCAL_MODES = termios.ECHO | termios.ICANON | termios.ISIG


def modes_restored(terminal):
    attributes = terminal.modes()
    return (attributes[3] & RESTORED_LOCAL_MODES) == RESTORED_LOCAL_MODES and \
        (attributes[0] & termios.ICRNL) != 0


def after_last_screen(terminal):
    """What the program wrote after it left the alternate screen for the last time."""
    return bytes(terminal.output).rsplit(b"\x1b[?1049l", 1)[-1] if b"\x1b[?1049l" in \
        terminal.output else None


def check_signal(number, failures):
    terminal = Terminal([PROBE, "keys"])
    try:
        terminal.wait_for(lambda: terminal.row(0).startswith("ready"), what="the probe")
        if modes_restored(terminal):
            failures.append("the probe did not take the terminal into raw mode")
        terminal.process.send_signal(number)
        code = terminal.finish()
        name = signal.Signals(number).name
        if code != -number:
            failures.append("%s: ended with %s, not by the signal" % (name, code))
        if not modes_restored(terminal):
            failures.append("%s: terminal modes not restored" % name)
        if after_last_screen(terminal) is None:
            failures.append("%s: the alternate screen was not left" % name)
        if terminal.screen.cursor.hidden:
            failures.append("%s: cursor left hidden" % name)
    finally:
        terminal.close()


def check_refusal(failures):
    terminal = Terminal([PROBE, "refuse"])
    try:
        code = terminal.finish()
        tail = after_last_screen(terminal) or b""
        if code != 1 or b"Filename required" not in tail or b"\x07" in tail:
            failures.append("refusal: code %s, after the program: %r" % (code, tail))
        if not modes_restored(terminal):
            failures.append("refusal: terminal modes not restored")
    finally:
        terminal.close()


def check_small_terminal(failures):
    # The terminal grows when asked; shrunk later, it shows a notice until it is large again.
    terminal = Terminal([PROBE, "pattern"], rows=20, columns=70)
    try:
        terminal.wait_for(lambda: terminal.row(0).startswith(" ☺☻♥"), what="the grown terminal")
        if (terminal.screen.lines, terminal.screen.columns) != (25, 80):
            failures.append("grow: the terminal is %dx%d" % (terminal.screen.columns,
                                                          terminal.screen.lines))
        terminal.resize(24, 80)
        terminal.wait_for(lambda: "80x25" in terminal.row(0), what="the too-small notice")
        terminal.resize(25, 80)
        terminal.wait_for(lambda: terminal.row(0).startswith(" ☺☻♥") and
                          terminal.screen.buffer[24][79].data == "\u2567", what="the whole picture again")
        terminal.send(b"\x11")
        terminal.finish()
    finally:
        terminal.close()
    # A terminal that does not grow: the three messages, code 1.
    terminal = Terminal([PROBE, "pattern"], rows=20, columns=70, answer_resize=False)
    try:
        code = terminal.finish()
        tail = after_last_screen(terminal) or b""
        if code != 1 or b"MODE  CO80" not in tail or b"Then restart this program!" not in tail:
            failures.append("no 80x25: code %s, after the program: %r" % (code, tail))
    finally:
        terminal.close()


def check_terminal_without_alternate_screen(failures):
    # Where the picture shares the terminal's one screen, it is cleared on the way out: after
    # Alt-X and after SIGTERM alike, nothing of the picture or the status line stays.
    with tempfile.TemporaryDirectory() as folder:
        for name, ending in (("exited", b"\x1bxy\r"), ("terminated", None)):
            terminal = Terminal([TESSED, name], rows=30, columns=100, cwd=folder, term=PLAIN_TERM_NAME)
            try:
                terminal.wait_for(lambda: "F1 or Alt-1 help" in terminal.row(29), what="the editor")
                terminal.send(b"Hello")
                terminal.wait_for(lambda: terminal.row(0).startswith("Hello"), what="the typing")
                if ending:
                    terminal.send(ending)
                else:
                    terminal.process.send_signal(signal.SIGTERM)
                code = terminal.finish()
                left = [row for row in terminal.text().splitlines() if row.strip()]
                if code != (0 if ending else -signal.SIGTERM) or left:
                    failures.append("no alternate screen, %s: code %s, left on the screen: %r" %
                                    (name, code, left))
            finally:
                terminal.close()


def main():
    failures = []
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGSEGV):
        check_signal(number, failures)
    check_refusal(failures)
    check_small_terminal(failures)
    check_terminal_without_alternate_screen(failures)
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    require_built(PROBE, TESSED)
    sys.exit(main())
