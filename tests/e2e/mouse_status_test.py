"""The mouse and the status line in a pseudo-terminal: SGR clicks and drags as a terminal sends
them move the cursor, draw and make a frame, the journal holds only keys, and /N of it saves the
same picture; mouse reporting is on while the editor runs and off after it ends, after SIGTERM
and inside the Alt-U shell; the status line's fields read back in each mode; keys typed while
the terminal is too small wait until it is large enough."""
import os
import signal
import stat
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402

MOUSE_ON = b"\x1b[?1002h"
MOUSE_OFF = b"\x1b[?1002l"
STATUS_ROWS = 26
ARROWS_AND_CORNERS = {72, 75, 77, 80, 71, 73, 79, 81}
ALT_LETTERS = {17, 25, 31, 45}  # Alt-W, Alt-P, Alt-S, Alt-X


def click(row, column):
    """A left click at a 1-based cell, SGR form: press and release."""
    return b"\x1b[<0;%d;%dM\x1b[<0;%d;%dm" % (column, row, column, row)


def press(row, column):
    return b"\x1b[<0;%d;%dM" % (column, row)


def drag(row, column):
    return b"\x1b[<32;%d;%dM" % (column, row)


def release(row, column):
    return b"\x1b[<0;%d;%dm" % (column, row)


def mouse_reporting(output):
    """Whether the last word the program said about button-event tracking was on."""
    return output.rfind(MOUSE_ON) > output.rfind(MOUSE_OFF)


class MouseAndStatusLine(TerminalTestCase):
    folder_prefix = "tessed-mouse-"

    def status(self):
        return self.terminal.row(self.terminal.screen.lines - 1)

    def wait_status(self, text):
        self.terminal.wait_for(lambda: text in self.status(), what="%r on the status line" % text)

    def start_with_status(self, **options):
        terminal = self.start_editor("pic", rows=STATUS_ROWS, **options)
        terminal.wait_for(lambda: "REC" in self.status(), timeout=10.0, what="the status line")
        return terminal

    def test_clicks_and_drags_become_keys_that_replay(self):
        terminal = self.start_with_status()
        self.assertTrue(mouse_reporting(terminal.output))
        # A click takes the cursor there; the status line says where.
        terminal.send(click(10, 20) + b"x")
        terminal.wait_for(lambda: terminal.row(9)[19] == "x", what="x where the click was")
        self.wait_status(" 10,21 ")
        # Draw mode: the press moves without a trail, the drag draws its path.
        terminal.send(b"\x1bp")
        terminal.wait_for(lambda: "(P)aint or (D)raw" in terminal.text(), what="the mode question")
        self.wait_status("PAINT/DRAW")
        terminal.send(b"d")
        terminal.wait_for(lambda: "Draw Character" in terminal.text(), what="the character question")
        terminal.send(b"*")
        terminal.wait_for(lambda: "Is this correct" in terminal.text(), what="the confirmation")
        terminal.send(b"y")
        self.wait_status("DRAW *")
        terminal.send(press(5, 10) + drag(5, 12) + drag(5, 14) + drag(7, 14) + release(7, 14) + b"\x1bp")
        terminal.wait_for(lambda: terminal.row(6)[13] == "*" and "DRAW *" not in self.status(),
                          what="the line drawn by the drag")
        self.assertEqual(terminal.row(4)[9:15], " **** ")
        self.assertEqual(terminal.row(5)[13], "*")
        # A frame round the whole screen: a click, Alt-W, a click and Enter.
        terminal.send(click(1, 1) + b"\x1bw")
        self.wait_status("MAKE WINDOW")
        terminal.send(click(25, 80) + b"\r")
        terminal.wait_for(lambda: terminal.row(24)[79] == "\u255d", what="the frame's lower-right corner")
        self.assertEqual(terminal.row(0)[0], "\u2554")
        self.assertEqual(terminal.row(12)[79], "\u2551")
        # The right button, the wheel and a click on the status line do nothing.
        terminal.send(b"\x1b[<2;40;12M\x1b[<2;40;12m\x1b[<64;40;12M\x1b[<0;40;26M\x1b[<0;40;26m")
        terminal.send(b"\x1bs")
        terminal.wait_for(lambda: "Save to Filename" in terminal.text(), what="the save question")
        terminal.send(b"\r")
        self.wait_status("Saved pic.8d")
        self.assertIn(" 1,1 ", self.status())
        terminal.send(b"\x1bx")
        terminal.wait_for(lambda: "Abort to DOS" in terminal.text(), what="the exit question")
        terminal.send(b"y\r")
        self.assertEqual(terminal.finish(timeout=10.0), 0)
        self.assertFalse(mouse_reporting(terminal.output))

        recorded = self.read("pic.8d")
        journal = self.read("pic.8j")
        self.assertNotIn(b"[<", journal)
        position = 0
        while position < len(journal):
            if journal[position] == 0:
                scan = journal[position + 1]
                self.assertTrue(scan in ARROWS_AND_CORNERS or scan in ALT_LETTERS, (position, journal))
                position += 2
            else:
                self.assertIn(journal[position:position + 1], b"xd*y\r2468", (position, journal))
                position += 1
        # Another picture under the name: only the replay of the journal can bring it back.
        self.write("pic.8d", b"Z" * 4003)
        replay = subprocess.run([TESSED, "pic", "/N"], cwd=self.directory, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(replay.returncode, 0, replay.stderr)
        self.assertEqual(self.read("pic.8d"), recorded)

    def test_status_line_in_the_modes(self):
        # Wide enough for every field, the palette included, beside the box's.
        terminal = self.start_with_status(columns=100)
        # The box, then F6 and F7 on it, and a prompt that keeps the picture's cursor.
        terminal.send(b"\x1bw" + b"\x1b[B" * 4 + b"\x1b[C" * 20 + b"\r")
        terminal.wait_for(lambda: terminal.row(4)[21] == "\u255d", what="a frame")
        terminal.send(b"\x1b[B\x1b[C\x1bOS")
        self.wait_status("BOX 2,2-4,21")
        for key, word, end in ((b"\x1b[17~", "MOVE", b"\x1b[17~"), (b"\x1b[19~", "COPY", b"\x1b[19~"),
                               (b"\x1b[18~", "GROW", b"\x1b[18~")):
            terminal.send(key)
            self.wait_status(word)
            terminal.send(end)
            terminal.wait_for(lambda: word not in self.status(), what="the end of " + word)
        terminal.send(b"\x1bf")
        terminal.wait_for(lambda: "Enter string to find" in terminal.text(), what="the find question")
        self.wait_status("FIND")
        self.assertIn("  2,2 ", self.status())
        terminal.send(b"zz\r")
        self.wait_status("Not found")
        # Help and the status report.
        terminal.send(b"\x1bOP")
        self.wait_status("HELP")
        terminal.send(b" ")
        terminal.wait_for(lambda: "HELP" not in self.status(), what="the help gone")
        # The sample and the palette in the attribute's colours: light grey on black here.
        line = self.status()
        sample = terminal.screen.buffer[STATUS_ROWS - 1][2]
        self.assertEqual((sample.fg, sample.bg), ("white", "black"))
        palette = line.index("B      F")
        self.assertEqual(terminal.screen.buffer[STATUS_ROWS - 1][palette + 1].bg, "blue")

    def test_mouse_reporting_off_after_sigterm(self):
        terminal = self.start_with_status()
        self.assertTrue(mouse_reporting(terminal.output))
        terminal.process.send_signal(signal.SIGTERM)
        terminal.finish()
        self.assertFalse(mouse_reporting(terminal.output))

    def test_mouse_reporting_off_inside_the_shell_and_on_after_it(self):
        shell = self.path("shell.sh")
        with open(shell, "w") as f:
            # A program in the shell that leaves any-motion tracking on.
            f.write("#!/bin/sh\nprintf 'shell is running\\033[?1003h'\nread line\n")
        os.chmod(shell, stat.S_IRWXU)
        terminal = self.start_with_status(env={"SHELL": shell})
        terminal.send(b"\x1bu")
        terminal.wait_for(lambda: b"shell is running" in terminal.output, what="the shell")
        in_shell = bytes(terminal.output)
        self.assertFalse(mouse_reporting(in_shell))
        terminal.send(b"\r")
        terminal.wait_for(lambda: mouse_reporting(terminal.output), what="the mouse on again")
        after = bytes(terminal.output[len(in_shell):])
        # What the shell's program left on is turned off before the editor's own modes.
        self.assertLess(after.index(b"\x1b[?1003l"), after.index(MOUSE_ON))
        # A click still moves the cursor.
        terminal.send(click(3, 4) + b"q")
        terminal.wait_for(lambda: terminal.row(2)[3] == "q", what="q where the click was")

    def test_keys_wait_while_the_terminal_is_too_small(self):
        terminal = self.start_with_status()
        terminal.resize(20, 70)
        terminal.wait_for(lambda: "Terminal too small" in terminal.row(0), what="the notice")
        terminal.send(b"abc")
        terminal.drain(0.3)
        self.assertEqual(self.read("pic.8j"), b"")
        terminal.resize(STATUS_ROWS, 80)
        terminal.wait_for(lambda: terminal.row(0).startswith("abc"), what="the keys acting")
        self.wait_status("  1,4 ")
        self.assertEqual(self.read("pic.8j"), b"abc")


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main()
