"""The box commands in a pseudo-terminal: a frame made with Alt-W, taken as the box with F4
(Alt-4), typed in, grown with the arrows and shrunk with Shift and an arrow in F7 (Alt-7),
moved with F6 (Alt-6), saved as a window file with Alt-Q and laid again with Alt-V; then a quiet
replay of the run's journal saves the same picture and the same window file."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402

UP = b"\x1b[A"
DOWN = b"\x1b[B"
RIGHT = b"\x1b[C"
LEFT = b"\x1b[D"
SHIFT_LEFT = b"\x1b[1;2D"


class BoxCommandsInTerminal(TerminalTestCase):
    folder_prefix = "tessed-box-"

    def setUp(self):
        super().setUp()
        self.start_editor("pic")

    def rows_are(self, first, rows):
        def shown():
            return [self.terminal.row(first + i).rstrip() for i in range(len(rows))] == rows
        self.terminal.wait_for(shown, timeout=10.0, what="rows %d-%d reading %r" % (first + 1, first + len(rows), rows))

    def test_frame_box_grow_move_and_window_file(self):
        terminal = self.terminal
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8j")), timeout=10.0, what="the journal")

        # Alt-W at (1, 1); the cursor starts right of the corner mark, goes to (3, 7); Enter.
        self.keys(b"\x1bw", DOWN, DOWN, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, b"\r")
        self.rows_are(0, ["╔═════╗", "║     ║", "╚═════╝"])

        self.keys(DOWN, RIGHT, b"\x1b4", b"box")
        self.rows_are(0, ["╔═════╗", "║box  ║", "╚═════╝"])

        # Grow right twice, shrink once from the right with Shift and Left, end with F7.
        self.keys(b"\x1b7", RIGHT, RIGHT, SHIFT_LEFT, b"\x1b7")
        self.rows_are(0, ["╔══════╗", "║box   ║", "╚══════╝"])

        self.keys(b"\x1b6", DOWN, b"\x1b6")
        self.rows_are(0, ["", "╔══════╗", "║box   ║", "╚══════╝"])

        self.keys(b"\x1bq")
        terminal.wait_for(lambda: "Enter Window # to save to (0-99) ===>" in terminal.text(), timeout=10.0,
                          what="the window number question")
        self.keys(b"1", b"\r")
        self.rows_are(0, ["", "╔══════╗", "║box   ║", "╚══════╝"])
        with open(self.path("pic.w1"), "rb") as f:
            window = f.read()
        self.assertEqual(window[:4], bytes([3, 2, 3, 7]))
        self.assertEqual(window[4::2], b"box   ")

        # Box mode off, then the window laid at (6, 3).
        self.keys(b"\x1b4", DOWN, DOWN, DOWN, RIGHT, b"\x1bv", b"1", b"\r")
        self.rows_are(5, ["  box"])

        self.keys(b"\x1bs", b"\r")
        terminal.wait_for(lambda: "Save to Filename" not in terminal.text(), timeout=10.0, what="the save")
        self.keys(b"\x1bx")
        terminal.wait_for(lambda: "Abort to DOS" in terminal.text(), timeout=10.0, what="the exit question")
        self.keys(b"y", b"\r")
        self.assertEqual(terminal.finish(timeout=10.0), 0)

        with open(self.path("pic.8d"), "rb") as f:
            recorded = f.read()
        # The window file is made again by the replay; an existing one would add a question.
        os.remove(self.path("pic.w1"))
        with open(self.path("pic.8d"), "wb") as f:
            f.write(b"Z" * 4003)
        replay = subprocess.run([TESSED, "pic", "/N"], cwd=self.directory, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(replay.returncode, 0, replay.stderr)
        with open(self.path("pic.8d"), "rb") as f:
            self.assertEqual(f.read(), recorded)
        with open(self.path("pic.w1"), "rb") as f:
            self.assertEqual(f.read(), window)


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main(verbosity=2, argv=[sys.argv[0]])
