"""A run recorded in a pseudo-terminal (typing, Alt-S Enter, Alt-X y Enter) and replayed
headless with /N must save the same picture again."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, Terminal, require_built  # noqa: E402



class JournalReplayTest(TerminalTestCase):
    folder_prefix = "tessed-journal-"

    def record(self):
        terminal = Terminal([TESSED, "menu"], cwd=self.directory)
        try:
            # The keys wait in the terminal until the editor reads them; each step waits for what
            # it shows before the next is typed.
            terminal.wait_for(lambda: os.path.exists(self.path("menu.8j")), timeout=10.0, what="the journal")
            terminal.send(b"Hello" + b"\x1b[B" + b"\x1b[C" + b"box: " + b"\r" + b"  world")
            terminal.wait_for(lambda: "world" in terminal.text(), timeout=10.0, what="the typed text")
            terminal.send(b"\x1bs")
            terminal.wait_for(lambda: "Save to Filename" in terminal.text(), timeout=10.0, what="the save prompt")
            terminal.send(b"\r")
            terminal.wait_for(lambda: "Save to Filename" not in terminal.text(), timeout=10.0, what="the save")
            terminal.send(b"\x1bx")
            terminal.wait_for(lambda: "Abort to DOS" in terminal.text(), timeout=10.0, what="the exit question")
            terminal.send(b"y\r")
            self.assertEqual(terminal.finish(timeout=10.0), 0)
        finally:
            terminal.close()

    def test_quiet_headless_replay_saves_the_same_picture(self):
        self.record()
        with open(self.path("menu.8d"), "rb") as f:
            recorded_picture = f.read()
        with open(self.path("menu.8j"), "rb") as f:
            journal = f.read()
        self.assertEqual(len(recorded_picture), 4003)
        self.assertIn(b"Hello\x00\x50\x00\x4dbox: \r  world", journal)
        self.assertTrue(journal.endswith(b"\x00\x1f\r\x00\x2dy\r"), journal[-16:])
        self.assertIn(b"Hello", recorded_picture[0::2])

        # Another picture under the name: only the replay can bring the recorded one back.
        with open(self.path("menu.8d"), "wb") as f:
            f.write(b"Z" * 4003)
        with open(self.path("replay.out"), "wb") as out:
            replay = subprocess.run([TESSED, "menu", "/N"], cwd=self.directory, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(replay.returncode, 0, replay.stderr)
        with open(self.path("menu.8d"), "rb") as f:
            self.assertEqual(f.read(), recorded_picture)
        with open(self.path("menu.8j"), "rb") as f:
            self.assertEqual(f.read(), journal)


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main(verbosity=2, argv=[sys.argv[0]])
