"""tessed in a pseudo-terminal taller than the picture: the status line on its bottom row (the
mode, the playback's progress and pace, insert mode, the box, the line style, the cursor, the
attribute as a sample, the help hint), none at exactly 80x25; a watched playback paced, with +
and - changing the pace; a quiet playback drawing nothing."""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402

BLANK = b" \x07" * 2000 + b"\x07\x00\x00"
HINT = "F1 or Alt-1 help"
# A terminal a row taller than the picture, for the status line.
STATUS_ROWS = 26


class PlaybackAndStatusLine(TerminalTestCase):
    folder_prefix = "tessed-status-"

    def status(self):
        return self.terminal.row(self.terminal.screen.lines - 1)

    def test_recording_shows_the_editing_state(self):
        terminal = self.start_editor("pic", rows=STATUS_ROWS)
        terminal.wait_for(lambda: HINT in self.status(), what="the status line")
        line = self.status()
        for field in ("REC", "OVR", "LINE \u2550", "1,1", " A7 "):
            self.assertIn(field, line)
        self.assertTrue(line.rstrip().endswith(HINT), line)
        # The picture's cells around it are untouched: row 25 is the picture's.
        self.assertNotIn(HINT, terminal.row(24))
        sample = line.index(" A7 ") + 1
        cell = terminal.screen.buffer[25][sample]
        self.assertEqual((cell.fg, cell.bg), ("white", "black"))
        self.assertEqual(terminal.screen.buffer[25][line.index("REC")].fg, "default")
        # Insert mode, a move, and the single line style (F9, then 1 Enter).
        terminal.send(b"\x1b[2~")
        terminal.wait_for(lambda: "INS" in self.status(), what="insert mode on the status line")
        terminal.send(b"\x1b[B\x1b[C")
        terminal.wait_for(lambda: "2,2" in self.status(), what="the cursor on the status line")
        terminal.send(b"\x1b[20~1\r")
        terminal.wait_for(lambda: "LINE \u2500" in self.status(), what="the single line style")

    def test_no_status_line_at_exactly_80x25(self):
        terminal = self.start_editor("pic", rows=25)
        terminal.wait_for(lambda: os.path.exists(os.path.join(self.directory, "pic.8db")), what="the start-up")
        terminal.send(b"abc")
        # A status line would come in the same picture as the text.
        terminal.wait_for(lambda: terminal.row(0).startswith("abc"), what="the typed text")
        self.assertNotIn(HINT, terminal.text())
        self.assertEqual(terminal.row(24).strip(), "")

    def test_watched_playback_is_paced_and_plus_and_minus_change_the_pace(self):
        self.write("pic.8d", BLANK)
        self.write("pic.8db", BLANK)
        self.write("pic.8j", b"x" * 400)
        terminal = self.start_editor("--speed", "20", "pic", "/P", rows=STATUS_ROWS)
        terminal.wait_for(lambda: "PLAY" in self.status(), what="the playback on the status line")
        self.assertIn("/400 20/s", self.status())
        start = time.monotonic()
        terminal.wait_for(lambda: "PLAY 10/400" in self.status(), what="the tenth key")
        # Ten keys at 20 a second: about half a second (the first came at once or so).
        self.assertGreater(time.monotonic() - start, 0.25)
        terminal.send(b"+")
        terminal.wait_for(lambda: "40/s" in self.status(), what="the doubled pace")
        terminal.send(b"--")
        terminal.wait_for(lambda: "10/s" in self.status(), what="the pace halved twice")
        self.assertNotIn("+", terminal.row(0))
        self.assertNotIn("-", terminal.row(0))
        terminal.send(b"\x1b")
        terminal.wait_for(lambda: "(E)dit starting here" in terminal.text(), what="the ESC prompt")
        terminal.send(b"q")
        self.assertEqual(terminal.finish(), 0)
        with open(os.path.join(self.directory, "pic.8j"), "rb") as f:
            self.assertEqual(f.read(), b"x" * 400)

    def test_quiet_playback_in_a_terminal_draws_nothing(self):
        self.write("pic.8d", BLANK)
        self.write("pic.8db", BLANK)
        self.write("pic.8j", b"quietly typed" * 1000 + b"!")
        terminal = self.start_editor("pic", "/N", rows=STATUS_ROWS)
        self.assertEqual(terminal.finish(timeout=20.0), 0)
        self.assertNotIn(b"quietly", bytes(terminal.output))
        self.assertNotIn(b"QUIET", bytes(terminal.output))


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main()
