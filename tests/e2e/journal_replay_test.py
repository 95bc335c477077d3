"""A run recorded in a pseudo-terminal (typing, Alt-S Enter, Alt-X y Enter) and replayed
headless with /N must save the same picture again."""
import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

import pyte

BUILD_DIR = os.environ.get("BUILD_DIR", "/tmp/build-journal")
TESSED = os.path.join(BUILD_DIR, "programs", "tessed")


def private_terminfo():
    """A terminfo directory with xterm-256color less REP, which pyte cannot repeat."""
    directory = tempfile.mkdtemp(prefix="terminfo-")
    source = os.path.join(directory, "xterm-pyte.src")
    with open(source, "w") as f:
        f.write("xterm-pyte|xterm-256color without REP,\n\trep@, use=xterm-256color,\n")
    subprocess.run(["tic", "-x", "-o", directory, source], check=True)
    return directory


class PseudoTerminal:
    def __init__(self, args, cwd, terminfo):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)
        env = dict(os.environ, TERM="xterm-pyte", TERMINFO=terminfo, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("LINES", None)
        env.pop("COLUMNS", None)
        self.process = subprocess.Popen(args, stdin=slave, stdout=slave, stderr=slave, cwd=cwd, env=env,
                                        start_new_session=True)
        os.close(slave)

    def pump(self, wait=0.05):
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        if not data:
            return False
        self.stream.feed(data)
        return True

    def text(self):
        return "\n".join(self.screen.display)

    def wait_for(self, predicate, what, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if predicate():
                return
            self.pump()
        raise AssertionError("timed out waiting for %s; screen:\n%s" % (what, self.text()))

    def send(self, data):
        os.write(self.master, data)
        time.sleep(0.15)  # longer than the lone-ESC timeout, so keys never merge
        self.pump(0.05)

    def finish(self, timeout=10.0):
        end = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < end:
            self.pump()
        return self.process.wait(timeout=max(0.1, end - time.monotonic()))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)


@unittest.skipUnless(os.path.exists(TESSED), "tessed has not been built at %s" % TESSED)
class JournalReplayTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix="tessed-journal-")
        self.terminfo = private_terminfo()

    def tearDown(self):
        shutil.rmtree(self.directory, ignore_errors=True)
        shutil.rmtree(self.terminfo, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.directory, name)

    def record(self):
        terminal = PseudoTerminal([TESSED, "menu"], self.directory, self.terminfo)
        try:
            terminal.wait_for(lambda: os.path.exists(self.path("menu.8j")), "the journal")
            time.sleep(0.3)
            terminal.pump(0.2)
            for key in [b"Hello", b"\x1b[B", b"\x1b[C", b"box: ", b"\r", b"  world"]:
                terminal.send(key)
            terminal.wait_for(lambda: "world" in terminal.text(), "the typed text")
            terminal.send(b"\x1bs")
            terminal.wait_for(lambda: "Save to Filename" in terminal.text(), "the save prompt")
            terminal.send(b"\r")
            terminal.wait_for(lambda: os.path.exists(self.path("menu.8d")) and
                              "Save to Filename" not in terminal.text(), "the save")
            terminal.send(b"\x1bx")
            terminal.wait_for(lambda: "Abort to DOS" in terminal.text(), "the exit question")
            terminal.send(b"y")
            terminal.send(b"\r")
            self.assertEqual(terminal.finish(), 0)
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
    if not os.path.exists(TESSED):
        print("SKIPPED: tessed has not been built at %s" % TESSED)
    unittest.main(verbosity=2, argv=[sys.argv[0]])
