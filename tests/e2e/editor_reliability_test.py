"""tessed in a pseudo-terminal under the signals and files a hostile user can give it: stop and
continue from a job-control shell, the file size limit, signals whose default is to end the
program, special files in place of its files, a journal that cannot be cut, a journal the disk
stops taking, and a picture name that reads like an option."""
import os
import signal
import stat
import subprocess
import sys
import termios
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import TerminalTestCase, TESSED, require_built, terminfo_dir  # noqa: E402

LOCAL_MODES = termios.ECHO | termios.ICANON | termios.ISIG
LEAVE_SCREEN = b"\x1b[?1049l"
BLANK_PICTURE = b" \x07" * 2000 + b"\x07\x00\x00"
NOBODY = 65534


def cooked(terminal):
    return terminal.modes()[3] & LOCAL_MODES == LOCAL_MODES


def raw(terminal):
    return terminal.modes()[3] & LOCAL_MODES == 0


def after_last_screen(terminal):
    """What the program wrote after it left the alternate screen for the last time."""
    output = bytes(terminal.output)
    return output.rsplit(LEAVE_SCREEN, 1)[-1] if LEAVE_SCREEN in output else None


def unprivileged(args):
    """args run as nobody when the tests run as root (file permissions then hold)."""
    if os.geteuid() != 0:
        return args
    # nobody must read the terminal's description.
    for folder, _, _ in os.walk(terminfo_dir()):
        os.chmod(folder, 0o755)
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + args


class EditorReliability(TerminalTestCase):
    folder_prefix = "tessed-reliability-"

    def wait_started(self, name="pic"):
        self.terminal.wait_for(lambda: os.path.exists(self.path(name + ".8j")) and raw(self.terminal),
                               what="the start-up")

    def no_temporary_files(self):
        return [name for name in os.listdir(self.directory) if ".tmp" in name]

    def test_ending_signals_give_the_terminal_back(self):
        for number in (signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM):
            with self.subTest(signal=signal.Signals(number).name):
                # A picture of its own, so that its journal appears only once this start is done.
                name = "pic%d" % number
                terminal = self.start([TESSED, name])
                self.wait_started(name)
                self.assertTrue(raw(terminal))
                terminal.process.send_signal(number)
                self.assertEqual(terminal.finish(), -number)
                self.assertTrue(cooked(terminal), "terminal modes not restored")
                self.assertIsNotNone(after_last_screen(terminal), "the alternate screen was not left")
                self.assertFalse(terminal.screen.cursor.hidden, "the cursor was left hidden")
                self.assertEqual(self.no_temporary_files(), [])
                terminal.close()
                self.terminal = None

    def test_stop_and_continue_from_a_job_control_shell(self):
        # Without line editing the shell reads its commands in the terminal's cooked modes.
        terminal = self.start(["bash", "--norc", "--noprofile", "--noediting", "-i"])
        terminal.wait_for(lambda: terminal.text().rstrip().endswith(("$", "#")), what="the shell")
        terminal.send(TESSED.encode() + b" pic\r")
        self.wait_started()
        terminal.send(b"X")
        terminal.wait_for(lambda: terminal.row(0).startswith("X"), what="X typed")
        with open("/proc/%d/task/%d/children" % (terminal.process.pid, terminal.process.pid)) as f:
            editor = int(f.read().split()[0])
        os.kill(editor, signal.SIGTSTP)
        terminal.wait_for(lambda: "Stopped" in terminal.text() and cooked(terminal), what="the stopped job")
        self.assertIn(LEAVE_SCREEN, bytes(terminal.output))
        terminal.send(b"fg\r")
        terminal.wait_for(lambda: raw(terminal) and terminal.row(0).startswith("X"), what="the editor again")
        terminal.send(b"\r")
        terminal.wait_for(lambda: self.read("pic.8j") == b"X\r", what="Enter journalled as 13")
        os.kill(editor, signal.SIGTERM)
        terminal.wait_for(lambda: cooked(terminal), what="the shell after the editor")

    def test_the_file_size_limit_is_a_failed_write(self):
        # A new picture is 4003 bytes: no picture and no starting picture can be written.
        terminal = self.start(["prlimit", "--fsize=3000", TESSED, "pic"])
        self.wait_started()
        terminal.send(b"ok")
        terminal.wait_for(lambda: self.read("pic.8j") == b"ok", what="the keys journalled")
        terminal.send(b"\x1bs")
        terminal.wait_for(lambda: "Save to Filename" in terminal.text(), what="the save prompt")
        terminal.send(b"\r")
        terminal.wait_for(lambda: "Can't write pic.8d" in terminal.text(), what="the failed save")
        self.assertEqual(self.no_temporary_files(), [])
        self.assertFalse(os.path.exists(self.path("pic.8d")))
        self.assertFalse(os.path.exists(self.path("pic.8db")))
        # Typed while the message stands, read once it is gone.
        terminal.send(b"\x1bx")
        terminal.wait_for(lambda: "Abort to DOS" in terminal.text(), what="the exit question")
        terminal.send(b"y\r")
        self.assertEqual(terminal.finish(), 0)
        self.assertTrue(cooked(terminal))

    def test_a_journal_the_disk_stops_taking(self):
        # Appending to a journal already at the file size limit: the keys wait, the last row
        # below the picture says so, and the exit names the keys still not written.
        self.write("pic.8d", BLANK_PICTURE)
        self.write("pic.8db", BLANK_PICTURE)
        self.write("pic.8j", b"a" * 4003)
        terminal = self.start(["prlimit", "--fsize=4003", TESSED, "--speed", "0", "pic", "/P"], rows=30,
                              columns=100)
        terminal.wait_for(lambda: "END OF MAIN DISPLAY" in terminal.text(), timeout=30, what="the end prompt")
        terminal.send(b"Axyz")
        terminal.wait_for(lambda: "3 keys not written yet (File too large)" in terminal.row(28),
                          what="the warning above the status line")
        self.assertTrue(terminal.row(28).startswith("Journal pic.8j: "), terminal.row(28))
        terminal.send(b"\x1bx")
        terminal.wait_for(lambda: "Abort to DOS" in terminal.text(), what="the exit question")
        terminal.send(b"y\r")
        self.assertEqual(terminal.finish(), 0)
        tail = after_last_screen(terminal) or b""
        self.assertIn(b"6 keys could not be written to the journal pic.8j", tail)
        self.assertEqual(self.read("pic.8j"), b"a" * 4003)

    def test_a_journal_that_cannot_be_cut_leaves_its_message_readable(self):
        self.write("pic.8d", BLANK_PICTURE)
        self.write("pic.8db", BLANK_PICTURE)
        journal = b"\x00\x4d" * 2000000
        self.write("pic.8j", journal)
        os.chmod(self.path("pic.8j"), 0o444)
        os.chmod(self.directory, 0o777)
        terminal = self.start(unprivileged([TESSED, "pic", "/P"]))
        terminal.wait_for(lambda: raw(terminal), what="the playback")
        terminal.send(b"\x1b")
        terminal.wait_for(lambda: "(E)dit starting here" in terminal.text(), what="the ESC prompt")
        terminal.send(b"E")
        self.assertEqual(terminal.finish(), 0)
        tail = after_last_screen(terminal) or b""
        self.assertIn(b"Can't create new journal file", tail)
        self.assertTrue(cooked(terminal))
        self.assertEqual(self.read("pic.8j"), journal)

    def test_a_fifo_as_the_picture_is_refused_at_once(self):
        os.mkfifo(self.path("pic.8d"))
        terminal = self.start([TESSED, "pic"])
        self.assertEqual(terminal.finish(timeout=5.0), 1)
        self.assertIn(b"pic.8d is not a regular file", after_last_screen(terminal) or b"")
        self.assertTrue(stat.S_ISFIFO(os.stat(self.path("pic.8d")).st_mode))
        self.assertEqual(sorted(os.listdir(self.directory)), ["pic.8d"])

    def test_a_directory_as_the_journal_of_a_quiet_playback_is_refused(self):
        self.write("pic.8d", BLANK_PICTURE)
        self.write("pic.8db", BLANK_PICTURE)
        os.mkdir(self.path("pic.8j"))
        result = subprocess.run([TESSED, "pic", "/N"], cwd=self.directory, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=10)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"pic.8j is not a regular file", result.stdout)

    def test_double_dash_ends_the_options(self):
        self.start([TESSED, "--", "--help"])
        self.wait_started("--help")
        self.assertEqual(self.read("--help.8d"), BLANK_PICTURE)
        self.terminal.process.send_signal(signal.SIGTERM)
        self.assertEqual(self.terminal.finish(), -signal.SIGTERM)


if __name__ == "__main__":
    require_built(TESSED)
    unittest.main()
