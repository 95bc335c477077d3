"""tessed in a pseudo-terminal: undo and redo with the bytes a terminal sends for Alt-Backspace
(ESC DEL, or ESC BS), Alt-minus (ESC -) and Alt-= (ESC =); the journal on disk follows each at
once, so a kill right after an undo replays to the undone picture; and a journal that a killed
run left unsaved is offered back at the next start."""
import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402


class UndoRedoInTerminal(TerminalTestCase):

    def journal(self):
        with open(self.path("pic.8j"), "rb") as f:
            return f.read()

    def test_the_terminal_keys_undo_and_redo(self):
        terminal = self.start_editor("pic")
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        terminal.send(b"one")
        terminal.send(b"\r")
        terminal.wait_for(lambda: terminal.row(0).startswith("one"), what="one on row 1")
        terminal.send(b"two")
        terminal.wait_for(lambda: terminal.row(1).startswith("two"), what="two on row 2")
        steps = [
            (b"\x1b\x7f", "ESC DEL", "one", "   ", b"one"),
            (b"\x1b\x08", "ESC BS", "   ", "   ", b""),
            (b"\x1b=", "ESC =", "one", "   ", b"one"),
            (b"\x1b=", "ESC = again", "one", "two", b"one\rtwo"),
            (b"\x1b-", "ESC -", "one", "   ", b"one"),
        ]
        for key, name, row_1, row_2, journal in steps:
            terminal.send(key)
            terminal.wait_for(lambda: terminal.row(0)[:3] == row_1 and terminal.row(1)[:3] == row_2,
                              what="the picture after " + name)
            terminal.wait_for(lambda: self.journal() == journal, what="the journal after " + name)
        # Killed right after the undo: the journal replays to the picture it left.
        terminal.process.send_signal(signal.SIGKILL)
        terminal.finish()
        subprocess.run([TESSED, "pic", "/N"], cwd=self.directory, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=20)

        # The next start finds the killed run's unsaved work and recovers it.
        terminal = self.start_editor("pic")
        terminal.wait_for(lambda: "R)ecover it" in terminal.text(), what="the recovery question")
        terminal.send(b"R")
        terminal.wait_for(lambda: "R)ecover it" not in terminal.text() and terminal.row(0).startswith("one"),
                          what="the recovered picture")
        terminal.send(b"!")
        terminal.wait_for(lambda: self.journal() == b"one!", what="the journal going on")
        terminal.process.send_signal(signal.SIGTERM)
        terminal.finish()


if __name__ == "__main__":
    require_built()
    unittest.main()
