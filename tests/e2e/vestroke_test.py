"""vestroke as a whole process: standard output carries exactly the converted picture (or the
message), the banner reaches the controlling terminal and never a redirected file, and a failed
write of the output is a failure."""

import os
import pty
import random
import select
import subprocess
import sys
import tempfile
import unittest

from terminal_harness import VESTROKE, require_built

TITLE = b"VESTROKE - Generate ANSI output from a Tessarine picture file.".ljust(80)
BANNER_ON_TERMINAL = b"\x1b[0;31;40m" + TITLE + b"\x1b[0m\r\n"

ANSI_DIGIT = b"04261537"


def sequence(foreground, background):
    """The attribute sequences for a foreground 0-31 and a background 0-7."""
    bright = foreground in range(8, 16) or foreground >= 24
    blink = foreground >= 16
    out = b""
    if not blink:
        out += b"\x1b[0m"
    if not bright:
        out += b"\x1b[0m"
    if blink:
        out += b"\x1b[5m"
    if bright:
        out += b"\x1b[1m"
    return out + b"\x1b[3%c;4%cm" % (ANSI_DIGIT[foreground % 8], ANSI_DIGIT[background % 8])


def split(attribute):
    if attribute < 128:
        background = attribute // 16
        return attribute - background * 16, background
    background = (attribute - 128) // 16
    return attribute - background * 16 - 112, background


def converted(cells):
    """What the converter writes for 4000 bytes of cells."""
    out = bytearray()
    last = 0
    for i in range(0, 4000, 2):
        character, attribute = cells[i], cells[i + 1]
        if attribute != last:
            last = attribute
            out += sequence(*split(attribute))
        if character in (8, 9, 10, 13, 26, 27):
            character = 32
        out.append(character)
        if character == 7:
            out.append(32)
    return bytes(out + sequence(7, 0))


def sample_picture():
    """Every character and attribute value, in runs, so that both repeats and changes occur."""
    generator = random.Random(8)
    cells = bytearray()
    attribute = 0
    for i in range(2000):
        if i % 7 == 0:
            attribute = generator.randrange(256)
        cells += bytes((i % 256, attribute))
    return bytes(cells)


class VestrokeProcess(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.cells = sample_picture()
        self.picture = self.write("sample.8d", self.cells + b"\x07\x00\x00")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def run_to_file(self, *arguments, program=VESTROKE):
        """Runs without a controlling terminal, standard output to a file; (status, bytes, errors)."""
        out_path = os.path.join(self.folder.name, "out.ans")
        with open(out_path, "wb") as out:
            done = subprocess.run([program, *arguments], stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.PIPE, start_new_session=True, timeout=10)
        with open(out_path, "rb") as out:
            return done.returncode, out.read(), done.stderr

    def test_redirected_output_is_exactly_the_converted_picture(self):
        status, data, errors = self.run_to_file(self.picture)
        self.assertEqual(status, 0)
        self.assertEqual(errors, b"")
        self.assertEqual(data, converted(self.cells))
        self.assertNotIn(b"VESTROKE - Generate", data)

    def test_cells_only_file_gives_the_same_bytes(self):
        cells_only = self.write("cells.8d", self.cells)
        _, full, _ = self.run_to_file(self.picture)
        status, data, _ = self.run_to_file(cells_only)
        self.assertEqual(status, 0)
        self.assertEqual(data, full)

    def test_usage_and_messages_go_to_the_file_without_the_banner(self):
        status, data, _ = self.run_to_file()
        self.assertEqual(status, 1)
        self.assertTrue(data.startswith(b"\n\nSyntax is:  " + VESTROKE.encode() + b"  picfile\n\n"))
        self.assertTrue(data.endswith(b"IMPORTANT:  The ANSI.SYS device driver must be active!\n\n"))

        missing = os.path.join(self.folder.name, "missing.8d")
        self.assertEqual(self.run_to_file(missing)[:2],
                         (1, b'\n\nCan\'t open file "' + missing.encode() + b'"\n\n'))

        for length in (3999, 4001, 4002, 4004, 4000 + 65536):
            wrong = self.write("wrong%d.8d" % length, bytes(length))
            self.assertEqual(self.run_to_file(wrong)[:2],
                             (1, b'\n\nInvalid picture file "' + wrong.encode() + b'"\n\n'), length)

    def test_a_failed_write_of_the_output_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([VESTROKE, self.picture], stdout=full, stderr=subprocess.PIPE,
                                  start_new_session=True, timeout=30)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr, b"vestroke: can't write the output: No space left on device\n")
        closed = subprocess.run("exec %s %s >&-" % (VESTROKE, self.picture), shell=True,
                                stderr=subprocess.PIPE, start_new_session=True, timeout=30)
        self.assertEqual(closed.returncode, 1)
        self.assertEqual(closed.stderr, b"vestroke: can't write the output: Bad file descriptor\n")

    def test_a_fifo_or_a_folder_is_a_file_that_cannot_be_opened(self):
        fifo = os.path.join(self.folder.name, "fifo.8d")
        os.mkfifo(fifo)
        folder = os.path.join(self.folder.name, "folder.8d")
        os.mkdir(folder)
        for name in (fifo, folder):
            for form in ([], ["--utf8"]):
                # A FIFO without a writer held the program in its open: the timeout fails the test.
                status, data, errors = self.run_to_file(*form, name)
                self.assertEqual(status, 1, name)
                if form:
                    self.assertEqual(errors, b'vestroke: Can\'t open file "%s": Not a regular file\n' % name.encode())
                else:
                    self.assertEqual(data, b'\n\nCan\'t open file "' + name.encode() + b'"\n\n')

    def run_in_terminal(self, *arguments, out_path=None):
        """Runs with a pseudo-terminal as the controlling terminal; standard output goes to
        out_path when given, else to the terminal. Returns (status, what the terminal received)."""
        pid, master = pty.fork()
        if pid == 0:
            try:
                if out_path:
                    fd = os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                    os.dup2(fd, 1)
                os.execv(VESTROKE, [VESTROKE, *arguments])
            finally:
                os._exit(127)
        received = b""
        while True:
            ready, _, _ = select.select([master], [], [], 30)
            if not ready:
                break
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            received += chunk
        os.close(master)
        _, wait_status = os.waitpid(pid, 0)
        return os.waitstatus_to_exitcode(wait_status), received

    def test_banner_appears_on_the_terminal_and_not_in_the_redirected_file(self):
        out_path = os.path.join(self.folder.name, "pty.ans")
        status, received = self.run_in_terminal(self.picture, out_path=out_path)
        self.assertEqual(status, 0)
        self.assertEqual(received, BANNER_ON_TERMINAL)
        with open(out_path, "rb") as out:
            self.assertEqual(out.read(), converted(self.cells))

    def test_banner_comes_before_the_message_on_the_terminal(self):
        status, received = self.run_in_terminal()
        self.assertEqual(status, 1)
        self.assertTrue(received.startswith(BANNER_ON_TERMINAL + b"\r\n\r\nSyntax is:  "), received[:200])


if __name__ == "__main__":
    require_built(VESTROKE)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
