"""tessed's Alt-P in a pseudo-terminal: the box corner typed as its Unicode character starts
self-joining lines, and Shift with an arrow moves the cursor without drawing."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built, xterm_keys  # noqa: E402


class DrawingInTerminal(TerminalTestCase):

    def test_a_corner_typed_in_unicode_draws_joined_lines(self):
        keys = xterm_keys()
        terminal = self.start_editor("pic")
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
    require_built(TESSED)
    unittest.main()
