"""tessed in a pseudo-terminal: text typed appears on the screen and in the journal, the
editing keys move the cursor, the journal question and the start-up refusals work with a real
terminal, and SIGTERM ends the editor with the terminal given back. Without a terminal only a
quiet playback runs."""
import os
import signal
import subprocess
import sys
import termios
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402

LOCAL_MODES = termios.ECHO | termios.ICANON | termios.ISIG


class EditorInTerminal(TerminalTestCase):

    def journal(self):
        with open(self.path("pic.8j"), "rb") as f:
            return f.read()

    def terminate(self):
        """Ends the editor with SIGTERM; the terminal must come back as it was."""
        terminal = self.terminal
        terminal.process.send_signal(signal.SIGTERM)
        code = terminal.finish()
        self.assertEqual(code, -signal.SIGTERM)
        local_modes = terminal.modes()[3]
        self.assertEqual(local_modes & LOCAL_MODES, LOCAL_MODES, "terminal modes not restored")
        self.assertFalse(terminal.screen.cursor.hidden, "the cursor was left hidden")

    def test_typed_text_shows_and_is_journalled(self):
        terminal = self.start_editor("pic")
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        terminal.send(b"Hello")
        terminal.wait_for(lambda: terminal.row(0).startswith("Hello"), what="Hello on row 1")
        terminal.send(b"\rnext")
        terminal.wait_for(lambda: terminal.row(1).startswith("next"), what="next on row 2")
        terminal.send(b"\x1b[A")  # Up: back to row 1, column 5
        terminal.send(b"X")
        terminal.wait_for(lambda: terminal.row(0).startswith("HellX"), what="X over the o")
        terminal.wait_for(lambda: self.journal() == b"Hello\rnext\x00\x48X", what="the journal")
        with open(self.path("pic.8d"), "rb") as f:
            self.assertEqual(f.read(), b" \x07" * 2000 + b"\x07\x00\x00")
        self.terminate()

    def test_insert_mode_shifts_the_row(self):
        terminal = self.start_editor("pic")
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        terminal.send(b"abcd")
        terminal.send(b"\x1b[H")   # Home
        terminal.send(b"\x1b[2~")  # Ins
        terminal.send(b"XY")
        terminal.wait_for(lambda: terminal.row(0).startswith("XYabcd"), what="XYabcd")
        terminal.send(b"\x1b[3~")  # Del
        terminal.wait_for(lambda: terminal.row(0).startswith("XYbcd "), what="XYbcd")
        self.terminate()

    def test_the_journal_question_takes_n(self):
        with open(self.path("pic.8j"), "wb") as f:
            f.write(b"old")
        terminal = self.start_editor("pic")
        terminal.wait_for(lambda: "Overwrite? (Y/N)" in terminal.text(), what="the question")
        # Keys typed ahead of the question are thrown away: q is sent until its beep shows that
        # the question reads keys, then n answers it.
        for _ in range(50):
            heard = bytes(terminal.output).count(b"\a")
            terminal.send(b"q")
            try:
                terminal.wait_for(lambda: bytes(terminal.output).count(b"\a") > heard, timeout=0.2, what="the beep")
                break
            except AssertionError:
                continue
        terminal.send(b"n")
        self.assertEqual(terminal.finish(), 1)
        self.assertIn(b"==> N", bytes(terminal.output))
        self.assertEqual(self.journal(), b"old")

    def test_a_refusal_stays_readable(self):
        terminal = self.start_editor("pic.txt")
        self.assertEqual(terminal.finish(), 1)
        self.assertIn(b"Filename extension not allowed", bytes(terminal.output))
        self.assertFalse(os.listdir(self.directory))


class EditorWithoutTerminal(TerminalTestCase):
    def run_tessed(self, *args):
        return subprocess.run([TESSED] + list(args), cwd=self.directory, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=30)

    def test_record_mode_is_refused_and_creates_nothing(self):
        result = self.run_tessed("pic")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"No terminal to read keys from", result.stdout)
        self.assertFalse(os.listdir(self.directory))

    def test_quiet_playback_runs_headless(self):
        blank = b" \x07" * 2000 + b"\x07\x00\x00"
        for name in ("pic.8d", "pic.8db"):
            with open(os.path.join(self.directory, name), "wb") as f:
                f.write(blank)
        with open(os.path.join(self.directory, "pic.8j"), "wb") as f:
            f.write(b"typed\x00\x1f\r\x00\x2dy\r")  # text, Alt-S Enter, Alt-X y Enter
        result = self.run_tessed("pic", "/N")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(os.path.join(self.directory, "pic.8d"), "rb") as f:
            saved = f.read()
        self.assertEqual(saved[:10], b"t\x07y\x07p\x07e\x07d\x07")
        self.assertEqual(len(saved), 4003)


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main()
