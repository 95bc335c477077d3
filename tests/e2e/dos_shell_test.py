"""tessed's Alt-U in a pseudo-terminal: the user's shell ($SHELL, here a small script) gets the
terminal in its normal modes on the normal screen, after the hint; keys typed there are the
shell's, not the journal's, also those typed ahead of the shell; and the picture, the cursor and the editing come back when the
shell ends, even after a shell that left the terminal to a process group of its own."""
import os
import signal
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402

ALT_U = b"\x1bu"
LEAVE_SCREEN = b"\x1b[?1049l"
ENTER_SCREEN = b"\x1b[?1049h"
HINT = b"You are now in the shell - Type 'exit' when finished"

# Notes the terminal's modes, reads one line as a shell would, and ends.
RECORDING_SHELL = """#!/bin/sh
stty -a > shell-modes.txt
echo "shell is running"
read line
echo "$line" > shell-line.txt
"""

# Takes the terminal for a process group of its own and ends without giving it back.
GRABBING_SHELL = """#!/bin/sh
/usr/bin/python3 -c 'import os, signal
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
os.setpgid(0, 0)
os.tcsetpgrp(0, os.getpgrp())'
echo "shell is running"
"""


class ShellFromTheEditor(TerminalTestCase):

    def start_with_shell(self, script, ahead=b""):
        shell = self.path("shell.sh")
        with open(shell, "w") as f:
            f.write(script)
        os.chmod(shell, stat.S_IRWXU)
        terminal = self.start_editor("pic", env={"SHELL": shell})
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        terminal.send(b"Hello\r  x")
        terminal.wait_for(lambda: terminal.row(1).startswith("  x"), what="the picture")
        terminal.send(ALT_U + ahead)
        terminal.wait_for(lambda: b"shell is running" in terminal.output, what="the shell")
        return terminal

    def expect_picture_back(self):
        terminal = self.terminal
        terminal.wait_for(lambda: terminal.output.rfind(ENTER_SCREEN) > terminal.output.rfind(LEAVE_SCREEN) and
                          terminal.row(1).startswith("  x   ") and
                          (terminal.screen.cursor.y, terminal.screen.cursor.x) == (1, 3),
                          what="the editor's screen again")
        # The cleared screen the shell was started from is never shown.
        self.assertNotIn(HINT, terminal.output[terminal.output.rfind(ENTER_SCREEN):])
        self.assertTrue(terminal.row(0).startswith("Hello   "))
        self.assertTrue(terminal.row(1).startswith("  x   "))
        self.assertEqual(terminal.text().count("shell"), 0, terminal.text())
        self.assertEqual((terminal.screen.cursor.y, terminal.screen.cursor.x), (1, 3))
        # Editing goes on where it left off, and only the editor's keys are in the journal.
        terminal.send(b"!")
        terminal.wait_for(lambda: terminal.row(1).startswith("  x!"), what="typing after the shell")
        terminal.wait_for(lambda: self.read("pic.8j") == b"Hello\r  x\x00\x16!", what="the journal")

    def end(self):
        terminal = self.terminal
        terminal.process.send_signal(signal.SIGTERM)
        self.assertEqual(terminal.finish(), -signal.SIGTERM)

    def test_the_shell_has_the_terminal_in_its_normal_modes(self):
        terminal = self.start_with_shell(RECORDING_SHELL)
        output = bytes(terminal.output)
        left = output.rfind(LEAVE_SCREEN)
        self.assertGreater(left, 0, "the alternate screen was not left")
        self.assertLess(left, output.find(HINT))
        self.assertLess(output.find(HINT), output.find(b"shell is running"))
        modes = self.read("shell-modes.txt").decode().split()
        for mode in ("icanon", "echo", "isig", "icrnl", "opost"):
            self.assertIn(mode, modes)
        # Canonical input: the line is edited (Backspace) before the shell reads it.
        terminal.send(b"abc\x7fd\r")
        terminal.wait_for(lambda: os.path.exists(self.path("shell-line.txt")), what="the shell's line")
        self.assertEqual(self.read("shell-line.txt"), b"abd\n")
        self.expect_picture_back()
        self.end()

    def test_keys_typed_ahead_of_the_shell_are_the_shells(self):
        # Sent with Alt-U in one piece, before the shell runs: they wait in the terminal for it,
        # as they waited in the keyboard buffer for the PC's interpreter.
        terminal = self.start_with_shell(RECORDING_SHELL, ahead=b"typed ahead")
        terminal.send(b", then more\r")
        terminal.wait_for(lambda: os.path.exists(self.path("shell-line.txt")), what="the shell's line")
        self.assertEqual(self.read("shell-line.txt"), b"typed ahead, then more\n")
        self.expect_picture_back()
        self.end()

    def test_the_terminal_is_taken_back_from_a_shell_that_kept_it(self):
        self.start_with_shell(GRABBING_SHELL)
        self.expect_picture_back()
        self.end()


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main()
