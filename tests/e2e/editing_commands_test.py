"""The editing commands in a pseudo-terminal: find, replace, centre, copy a row, replace a
character, each typed as a user types it, with its prompts shown and its result on the screen;
then a quiet replay of the run's journal saves the same picture."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built  # noqa: E402

UP = b"\x1b[A"
DOWN = b"\x1b[B"


class EditingCommandsInTerminal(TerminalTestCase):
    folder_prefix = "tessed-editing-"

    def setUp(self):
        super().setUp()
        self.start_editor("pic")

    def shows(self, text, what):
        self.terminal.wait_for(lambda: text in self.terminal.text(), timeout=10.0, what=what)

    def row_is(self, index, text):
        self.terminal.wait_for(lambda: self.terminal.row(index).rstrip() == text, timeout=10.0,
                               what="row %d reading %r" % (index + 1, text))

    def test_commands_show_their_prompts_and_change_the_picture(self):
        terminal = self.terminal
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8j")), timeout=10.0, what="the journal")
        self.keys(b"the cat sat", b"\r", b"on the mat")
        self.row_is(1, "on the mat")

        self.keys(UP, b"\x1bf")
        self.shows("Enter string to find ===>", "the find prompt")
        self.keys(b"at", b"\r", b"X")  # found on the next row, where X is typed
        self.row_is(1, "on the mXt")

        self.keys(b"\x1bh")
        self.shows("Enter old string ===>", "the first replace prompt")
        self.keys(b"at", b"\r")
        self.shows("Enter new string ===>", "the second replace prompt")
        self.keys(b"og", b"\r")
        self.row_is(0, "the cog sog")

        self.keys(b"\x1bk")  # the cursor is on row 2
        self.row_is(1, " " * 35 + "on the mXt")

        self.keys(b"\x1bn", DOWN, DOWN, b"\r")
        self.row_is(3, " " * 35 + "on the mXt")

        self.keys(b"\x1bg")
        self.shows("Enter character to replace ===>", "the character question")
        self.keys(b"o", b"\r")
        self.shows("Enter character to replace with ===>", "the second character question")
        self.keys(b"0", b"\r")
        self.row_is(0, "the c0g s0g")
        self.row_is(3, " " * 35 + "0n the mXt")
        self.assertNotIn("Enter", terminal.text())

        self.keys(b"\x1bs")
        self.shows("Save to Filename", "the save prompt")
        self.keys(b"\r")
        terminal.wait_for(lambda: "Save to Filename" not in terminal.text(), timeout=10.0, what="the save")
        self.keys(b"\x1bx")
        self.shows("Abort to DOS", "the exit question")
        self.keys(b"y", b"\r")
        self.assertEqual(terminal.finish(timeout=10.0), 0)

        with open(self.path("pic.8d"), "rb") as f:
            recorded = f.read()
        self.assertIn(b"the c0g s0g", recorded[0:160:2])
        with open(self.path("pic.8d"), "wb") as f:
            f.write(b"Z" * 4003)
        replay = subprocess.run([TESSED, "pic", "/N"], cwd=self.directory, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(replay.returncode, 0, replay.stderr)
        with open(self.path("pic.8d"), "rb") as f:
            self.assertEqual(f.read(), recorded)


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main(verbosity=2, argv=[sys.argv[0]])
