"""tessed's messages where the user reads them: a terminal of an unknown type (TERM unset, dumb,
or one terminfo does not know) is named as such, with the types that work; a refusal with
standard output redirected reaches the terminal on standard error as well; and a SHELL that
cannot be run makes Alt-U say so."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, Terminal, TESSED, require_built, terminfo_dir  # noqa: E402

ALT_U = b"\x1bu"


class StartupMessages(TerminalTestCase):

    def test_an_unknown_terminal_type_is_named(self):
        cases = [("", "The terminal's type is unknown: TERM is not set."),
                 ("dumb", "The terminal type TERM=dumb is unknown here or cannot place the cursor."),
                 ("no-such-terminal", "The terminal type TERM=no-such-terminal is unknown here")]
        for term, message in cases:
            with self.subTest(term=term):
                terminal = self.start_editor("pic", term=term)
                self.assertEqual(terminal.finish(), 1)
                output = terminal.output.decode("latin-1").replace("\r\n", " ").replace("\n", " ")
                self.assertIn(message, output)
                self.assertIn("xterm-256color", output)
                self.assertNotIn("No terminal to read keys from", output)
                self.assertFalse(os.path.exists(self.path("pic.8d")))
                terminal.close()
                self.terminal = None

    def test_a_refusal_with_output_redirected_reaches_the_terminal(self):
        out = self.path("out.txt")
        terminal = self.start(["/bin/sh", "-c", 'exec "$0" pic > "$1"', TESSED, out])
        self.assertEqual(terminal.finish(), 1)
        self.assertIn(b"No terminal to read keys from", terminal.output)
        with open(out, "rb") as f:
            self.assertIn(b"No terminal to read keys from", f.read())

    def test_a_shell_that_cannot_be_run_is_said_so(self):
        terminal = self.start_editor("pic", env={"SHELL": "/no/such/shell"})
        terminal.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        terminal.send(b"x" + ALT_U)
        terminal.wait_for(lambda: "Can't run the shell /no/such/shell: No such file or directory"
                          in terminal.text(), what="the message")
        terminal.wait_for(lambda: terminal.row(0).startswith("x "), what="the picture again")


if __name__ == "__main__":
    require_built(TESSED)
    terminfo_dir()
    unittest.main()
