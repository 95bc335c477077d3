"""Output from another program (a background job, wall) scrambles the editor's terminal: Ctrl-F5
draws the whole terminal again from the picture, wherever the editor is waiting for a key, and
reaches neither the picture nor the journal. Ctrl-L stays a character typed into the picture."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built, terminfo_dir  # noqa: E402

CTRL_F5 = b"\x1b[15;5~"
ALT_T = b"\x1bt"


class RepaintKey(TerminalTestCase):

    def scramble(self, terminal):
        """Writes to the terminal behind the editor's back, as wall does."""
        os.write(terminal.slave, b"\x1b[H\x1b[2JBroadcast message from root\r\n" + b"#" * 200)
        terminal.wait_for(lambda: terminal.row(0).startswith("Broadcast"), what="the scrambled screen")

    def test_ctrl_f5_repaints_between_commands_and_at_a_prompt(self):
        terminal = self.start_editor("pic", rows=26)
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        terminal.send(b"Hello\x0c")
        terminal.wait_for(lambda: terminal.row(0).startswith("Hello\u2640"), what="the typing")
        self.scramble(terminal)
        terminal.send(CTRL_F5)
        terminal.wait_for(lambda: terminal.row(0).startswith("Hello\u2640   ") and "#" not in terminal.text(),
                          what="the repainted picture")
        terminal.send(ALT_T)
        terminal.wait_for(lambda: "Save text to filename" in terminal.text(), what="the Alt-T prompt")
        self.scramble(terminal)
        terminal.send(CTRL_F5)
        terminal.wait_for(lambda: "Save text to filename" in terminal.text() and "#" not in terminal.text(),
                          what="the repainted prompt")
        terminal.send(b"\r")
        terminal.wait_for(lambda: terminal.row(0).startswith("Hello"), what="the picture again")
        self.assertEqual(self.read("pic.8j"), b"Hello\x0c\x00\x14\r")


if __name__ == "__main__":
    require_built(TESSED)
    terminfo_dir()
    unittest.main()
