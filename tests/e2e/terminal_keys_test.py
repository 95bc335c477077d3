"""Keys as an xterm sends them reach the program as the PC keys of the keyboard table.

term_probe shows every PC key it reads as "character scan #count" on a row of its own; the sequences
come from xterm-256color's terminfo, extended modified-key capabilities included.
"""
import re
import sys

from terminal_harness import PROBE, Terminal, require_built, xterm_keys

MARK = (122, 44)  # 'z', sent after a key that must be dropped


def cases(k):
    """(name, bytes sent, PC keys expected) for the whole key table."""
    table = [
        ("letter", b"a", [(97, 30)]), ("capital", b"Q", [(81, 16)]), ("digit", b"7", [(55, 8)]),
        ("space", b" ", [(32, 57)]), ("Enter", b"\r", [(13, 28)]), ("Tab", b"\t", [(9, 15)]),
        ("Backspace", k["kbs"], [(8, 14)]), ("Ctrl-H", b"\x08", [(8, 14)]),
        ("Ctrl-A", b"\x01", [(1, 30)]), ("Ctrl-C", b"\x03", [(3, 46)]),
        ("Ctrl-Z", b"\x1a", [(26, 44)]), ("Ctrl-S", b"\x13", [(19, 31)]),
        ("Ctrl-Q", b"\x11", [(17, 16)]), ("Ctrl-backslash", b"\x1c", [(28, 43)]),
        ("Shift-Tab", k["kcbt"], [(0, 15)]),
        ("Alt-a", b"\x1ba", [(0, 30)]), ("Alt-A", b"\x1bA", [(0, 30)]),
        ("Alt-x", b"\x1bx", [(0, 45)]), ("Alt-m", b"\x1bm", [(0, 50)]),
        ("Alt-p", b"\x1bp", [(0, 25)]), ("Alt-l", b"\x1bl", [(0, 38)]),
        ("Alt-minus", b"\x1b-", [(0, 130)]), ("Alt-=", b"\x1b=", [(0, 131)]),
        ("UTF-8 double frame corner", "\u2554".encode(), [(201, 0)]),
        ("UTF-8 e acute", "\u00e9".encode(), [(130, 0)]),
        ("UTF-8 smiley", "\u263a".encode(), [(1, 0)]),
        ("UTF-8 without a PC character", "\u20ac".encode() + b"z", [MARK]),
        ("F11 has no PC key", k["kf11"] + b"z", [MARK]),
        ("Ctrl-Up has no PC key", k["kUP5"] + b"z", [MARK]),
        ("Alt-Left has no PC key", k["kLFT3"] + b"z", [MARK]),
        ("unknown CSI sequence", b"\x1b[99;99~z", [MARK]),
        ("keys in one read", b"ab" + k["kf2"] + b"\x1bs", [(97, 30), (98, 48), (0, 60), (0, 31)]),
    ]
    for digit in range(10):
        pc_digit = 10 if digit == 0 else digit
        table.append(("Alt-%d" % digit, b"\x1b%d" % digit, [(0, 58 + pc_digit)]))
    for n in range(1, 11):
        table.append(("F%d" % n, k["kf%d" % n], [(0, 58 + n)]))
        table.append(("Shift-F%d" % n, k["kf%d" % (n + 12)], [(0, 83 + n)]))
        if n == 5:
            # The repaint key is the binding's: it reaches no program (the z after it does).
            table.append(("Ctrl-F5", k["kf29"] + b"z", [MARK]))
        else:
            table.append(("Ctrl-F%d" % n, k["kf%d" % (n + 24)], [(0, 93 + n)]))
        table.append(("Alt-F%d" % n, k["kf%d" % (n + 48)], [(0, 103 + n)]))
    cursor = [("kcuu1", "kUP", b"A", 72, "8"), ("kcud1", "kDN", b"B", 80, "2"),
              ("kcub1", "kLFT", b"D", 75, "4"), ("kcuf1", "kRIT", b"C", 77, "6"),
              ("khome", "kHOM", b"H", 71, "7"), ("kend", "kEND", b"F", 79, "1")]
    for plain, shifted, final, scan, digit in cursor:
        table.append((plain, k[plain], [(0, scan)]))
        table.append((plain + " in normal cursor mode", b"\x1b[" + final, [(0, scan)]))
        table.append((shifted, k[shifted], [(ord(digit), scan)]))
    for name, key in [("kpp", (0, 73)), ("knp", (0, 81)), ("kich1", (0, 82)), ("kdch1", (0, 83)),
                      ("kPRV", (57, 73)), ("kNXT", (51, 81)),
                      ("kLFT5", (0, 115)), ("kRIT5", (0, 116)), ("kEND5", (0, 117)),
                      ("kNXT5", (0, 118)), ("kHOM5", (0, 119)), ("kPRV5", (0, 132)),
                      ("kent", (13, 28))]:
        table.append((name, k[name], [key]))
    table += [
        ("Linux console F1", b"\x1b[[A", [(0, 59)]), ("VT220 Home", b"\x1b[1~", [(0, 71)]),
        ("VT220 End", b"\x1b[4~", [(0, 79)]), ("rxvt Shift-Up", b"\x1b[a", [(56, 72)]),
        ("rxvt Ctrl-Left", b"\x1bOd", [(0, 115)]), ("rxvt Ctrl-Home", b"\x1b[7^", [(0, 119)]),
        ("Alt-F1 as ESC and F1", b"\x1b" + k["kf1"], [(0, 104)]),
    ]
    return table


def main():
    keys = xterm_keys()
    terminal = Terminal([PROBE, "keys"])
    failures = []
    count = 0
    try:
        terminal.wait_for(lambda: terminal.row(0).startswith("ready"), what="the probe")

        def read_key(name):
            nonlocal count
            count += 1
            pattern = re.compile(r"(\d+) (\d+) #%d" % count)
            row = 1 + (count - 1) % 24
            terminal.wait_for(lambda: pattern.fullmatch(terminal.row(row).strip()),
                              what="key #%d (%s)" % (count, name))
            match = pattern.fullmatch(terminal.row(row).strip())
            return int(match.group(1)), int(match.group(2))

        for name, sent, expected in cases(keys):
            terminal.send(sent)
            got = [read_key(name) for _ in expected]
            if got != expected:
                failures.append("%s %r: expected %s, got %s" % (name, sent, expected, got))
        # A lone ESC is a key of its own once the short timeout has passed.
        terminal.send(b"\x1b")
        if read_key("lone ESC") != (27, 1):
            failures.append("lone ESC")
        terminal.send(b"\x1b")
        terminal.send(b"\x1b")
        got = [read_key("ESC twice"), read_key("ESC twice")]
        if got != [(27, 1), (27, 1)]:
            failures.append("ESC twice: %s" % got)
    finally:
        terminal.close()
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    require_built(PROBE)
    sys.exit(main())
