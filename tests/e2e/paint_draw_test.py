"""tessed's Alt-P in a pseudo-terminal: the box corner typed as its Unicode character starts
self-joining lines, and Shift with an arrow moves the cursor without drawing."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import BUILD_DIR, Terminal, xterm_keys  # noqa: E402

TESSED = os.path.join(os.environ.get("BUILD_DIR", BUILD_DIR), "programs", "tessed")


@unittest.skipUnless(os.path.exists(TESSED), "tessed is not built yet (%s)" % TESSED)
class DrawingInTerminal(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="tessed-e2e-")
        self.terminal = None

    def tearDown(self):
        if self.terminal:
            self.terminal.close()
        shutil.rmtree(self.directory, ignore_errors=True)

    def test_a_corner_typed_in_unicode_draws_joined_lines(self):
        keys = xterm_keys()
        terminal = Terminal([TESSED, "pic"], cwd=self.directory)
        self.terminal = terminal
        terminal.wait_for(lambda: os.path.exists(os.path.join(self.directory, "pic.8db")),
                          what="the start-up")
        terminal.send(b"\x1bpd")
        terminal.wait_for(lambda: "Draw Character ==>" in terminal.text(), what="the character question")
        terminal.send("┌".encode())
        terminal.wait_for(lambda: "┌   Is this correct?" in terminal.text(), what="the confirmation")
        terminal.send(b"y")
        terminal.wait_for(lambda: "Draw Character" not in terminal.text(), what="the drawing mode")
        # Right twice, Down, then Shift-Down and Shift-Right (no trail) and Right again.
        terminal.send(keys["kcuf1"] * 2 + keys["kcud1"] + keys["kind"] + keys["kRIT"] + keys["kcuf1"])
        terminal.send(b"\x1bp")
        terminal.wait_for(lambda: terminal.row(2).startswith("   ── "), what="the lines")
        self.assertTrue(terminal.row(1).startswith("  │ "), terminal.text())
        # Row 1 shows the end message for two seconds first.
        terminal.wait_for(lambda: terminal.row(0).startswith("──┐ "), what="the corner")
        with open(os.path.join(self.directory, "pic.8j"), "rb") as f:
            self.assertEqual(f.read(), b"\x00\x19d\xday\x00\x4d\x00\x4d\x00\x50" + b"26\x00\x4d\x00\x19")


if __name__ == "__main__":
    unittest.main()
