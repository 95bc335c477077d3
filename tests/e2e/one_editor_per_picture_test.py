"""tessed on a picture someone else is editing, in pseudo-terminals: a second editor is told which
process holds the picture and may look at it read-only, journalling and saving nothing, also when
it is started from the first editor's own Alt-U shell; and links planted by another user in a
folder both may write are never followed to the files they point at."""
import os
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, Terminal, TESSED, require_built, terminfo_dir  # noqa: E402

ALT_S = b"\x1bs"
ALT_U = b"\x1bu"
ALT_X = b"\x1bx"
NOBODY = 65534


class OneEditorPerPicture(TerminalTestCase):
    folder_prefix = "tessed-lock-"

    def editor(self, *args, env=None):
        # Rows below the picture for the warnings and the status line.
        terminal = Terminal([TESSED] + list(args), rows=27, cwd=self.directory, env=env)
        self.addCleanup(terminal.close)
        return terminal

    def test_a_second_editor_is_told_and_may_only_look(self):
        first = self.editor("two")
        first.wait_for(lambda: os.path.exists(self.path("two.8db")), what="the first editor")
        first.send(b"AAAA")
        first.wait_for(lambda: first.row(0).startswith("AAAA"), what="the first editor's typing")
        question = "two.8d is being edited by process %d -- (R)ead-only or (Q)uit?" % first.process.pid
        second = self.editor("two")
        second.wait_for(lambda: question in second.text(), what="the second editor's question")
        second.send(b"r")
        second.wait_for(lambda: "READ-ONLY" in second.text(), what="the read-only status")
        second.send(b"BB")
        second.wait_for(lambda: second.row(0).startswith("BB"), what="the second editor's typing")
        first.send(b"aa" + ALT_S + b"\r")
        first.wait_for(lambda: self.read("two.8d")[:12] == b"A\x07A\x07A\x07A\x07a\x07a\x07",
                       what="the first editor's save")
        saved = self.read("two.8d")
        second.send(ALT_S + b"\r")
        second.wait_for(lambda: "not saved" in second.text(), what="the refused save")
        self.assertEqual(self.read("two.8d"), saved)
        # The journal holds the first editor's keys only, with no hole.
        self.assertEqual(self.read("two.8j"), b"AAAAaa\x00\x1f\r")
        second.send(ALT_X + b"Y\r")
        self.assertEqual(second.finish(), 0)
        first.send(ALT_X + b"Y\r")
        self.assertEqual(first.finish(), 0)
        self.assertFalse(os.path.exists(self.path("two.8l")))

    def test_an_editor_started_from_the_shell_of_one_on_the_same_picture(self):
        shell = self.path("shell.sh")
        with open(shell, "w") as f:
            f.write("#!/bin/sh\n%s pic\necho \"inner editor ended $?\"\n" % TESSED)
        os.chmod(shell, stat.S_IRWXU)
        outer = self.editor("pic", env={"SHELL": shell})
        outer.wait_for(lambda: os.path.exists(self.path("pic.8db")), what="the start-up")
        outer.send(b"x" + ALT_U)
        question = "pic.8d is being edited by process %d -- (R)ead-only or (Q)uit?" % outer.process.pid
        outer.wait_for(lambda: question.encode() in outer.output, what="the inner editor's question")
        outer.send(b"q")
        outer.wait_for(lambda: b"inner editor ended 1" in outer.output, what="the inner editor's end")
        outer.wait_for(lambda: outer.row(0).startswith("x "), what="the picture again")
        self.assertEqual(self.read("pic.8j"), b"x\x00\x16")

    @unittest.skipUnless(os.geteuid() == 0, "planting files for another user needs root")
    def test_links_planted_by_another_user_are_not_followed(self):
        shared = self.path("shared")
        os.mkdir(shared)
        os.chmod(shared, 0o777)  # writable by all, not sticky: the kernel's link protection is off
        victims = {name: self.path(name + ".victim") for name in ("atk.8j", "atk.8db")}
        for link, victim in victims.items():
            self.write(os.path.basename(victim), b"root's own")
            os.symlink(victim, os.path.join(shared, link))
            os.lchown(os.path.join(shared, link), NOBODY, NOBODY)
        terminal = Terminal([TESSED, "atk"], rows=27, cwd=shared)
        self.addCleanup(terminal.close)
        terminal.wait_for(lambda: "already exists -- Overwrite?" in terminal.text(), what="the journal question")
        terminal.send(b"y")
        terminal.wait_for(lambda: "NOT JOURNALLED" in terminal.text(), what="the warning")
        self.assertIn("can't write atk.8j (it is a symbolic link)", terminal.text())
        terminal.send(b"keys" + ALT_X + b"Y\r")
        self.assertEqual(terminal.finish(), 0)
        for link, victim in victims.items():
            with open(victim, "rb") as f:
                self.assertEqual(f.read(), b"root's own", link)
            self.assertTrue(os.path.islink(os.path.join(shared, link)), link)


if __name__ == "__main__":
    require_built(TESSED)
    terminfo_dir()
    unittest.main()
