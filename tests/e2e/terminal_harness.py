"""A program in a pseudo-terminal, its screen read back through the pyte terminal emulator.

The terminal type is xterm-256color less its REP capability (pyte cannot repeat characters),
compiled into a private terminfo directory; the keys are xterm-256color's own.
"""
import atexit
import copy
import fcntl
import os
import pty
import re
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

BUILD_DIR = os.environ.get("BUILD_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                     "build"))
PROBE = os.path.join(BUILD_DIR, "programs", "term_probe")
TESSED = os.path.join(BUILD_DIR, "programs", "tessed")
VESTROKE = os.path.join(BUILD_DIR, "programs", "vestroke")
SKIPPED = 77  # the exit code ctest counts as a skipped test
TERM_NAME = "xterm-pyte"
PLAIN_TERM_NAME = "xterm-pyte-plain"  # no alternate screen, as the Linux console
RESIZE_REQUEST = re.compile(rb"\x1b\[8;(\d+);(\d+)t")

_terminfo_dir = None


def require_built(*programs):
    """Ends the script as skipped when a program it drives has not been built."""
    missing = [program for program in programs if not os.path.exists(program)]
    if missing:
        print("SKIPPED: not built: " + ", ".join(missing))
        sys.exit(SKIPPED)


def terminfo_dir():
    """A terminfo directory holding xterm-pyte and xterm-pyte-plain."""
    global _terminfo_dir
    if _terminfo_dir is None:
        _terminfo_dir = tempfile.mkdtemp(prefix="terminfo-")
        atexit.register(shutil.rmtree, _terminfo_dir, True)
        source = os.path.join(_terminfo_dir, "xterm-pyte.src")
        with open(source, "w") as f:
            f.write("xterm-pyte|xterm-256color without REP and BCE,\n\trep@, bce@, use=xterm-256color,\n"
                    "xterm-pyte-plain|xterm-pyte without an alternate screen,\n\tsmcup@, rmcup@, use=xterm-pyte,\n")
        subprocess.run(["tic", "-x", "-o", _terminfo_dir, source], check=True)
    return _terminfo_dir


def xterm_keys():
    """xterm-256color's key capabilities (extended ones too), name -> bytes."""
    text = subprocess.run(["infocmp", "-x", "-1", "xterm-256color"], capture_output=True,
                          text=True, check=True).stdout
    keys = {}
    for line in text.splitlines():
        line = line.strip().rstrip(",")
        if not line.startswith("k") or "=" not in line:
            continue
        name, value = line.split("=", 1)
        keys[name] = decode_terminfo(value)
    return keys


def decode_terminfo(value):
    out = bytearray()
    i = 0
    while i < len(value):
        c = value[i]
        if c == "\\" and i + 1 < len(value):
            n = value[i + 1]
            out += {"E": b"\x1b", "e": b"\x1b", "n": b"\n", "r": b"\r", "t": b"\t",
                    "\\": b"\\", ",": b",", "^": b"^", ":": b":", "s": b" "}.get(n, n.encode())
            i += 2
        elif c == "^" and i + 1 < len(value):
            n = value[i + 1]
            out.append(0x7F if n == "?" else ord(n.upper()) & 0x1F)
            i += 2
        else:
            out += c.encode()
            i += 1
    return bytes(out)


class PcScreen(pyte.Screen):
    """pyte's screen, told apart where the test needs it: bright colours (SGR 90-97, 100-107)
    are named "bright..." instead of setting bold, and blink (SGR 5, 25) is kept in the
    strikethrough flag, which pyte has and the binding never sends. The cursor restore
    (DECRC) leaves the saved cursor saved, as terminals do, so that it can be restored again;
    pyte's own forgets it."""

    def restore_cursor(self):
        if self.savepoints:
            kept = self.savepoints[-1]
            self.savepoints.append(kept._replace(cursor=copy.copy(kept.cursor)))
        super().restore_cursor()

    def select_graphic_rendition(self, *attrs, **kwargs):
        translated = []
        bright = {}
        i = 0
        while i < len(attrs):
            attr = attrs[i]
            if attr in (38, 48) and i + 1 < len(attrs):
                size = 3 if attrs[i + 1] == 5 else 5
                translated += attrs[i:i + size]
                i += size
                continue
            if 90 <= attr <= 97 or 100 <= attr <= 107:
                bright["fg" if attr < 100 else "bg"] = True
                attr -= 60
            elif 30 <= attr <= 39 or 40 <= attr <= 49:
                bright["fg" if attr < 40 else "bg"] = False
            translated.append({5: 9, 25: 29}.get(attr, attr))
            i += 1
        super().select_graphic_rendition(*translated, **kwargs)
        for key, on in bright.items():
            if on:
                name = getattr(self.cursor.attrs, key)
                self.cursor.attrs = self.cursor.attrs._replace(**{key: "bright" + name})


def set_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def _become_terminal_owner():
    os.setsid()
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class Terminal:
    """The program under test in a pseudo-terminal of rows x columns; env: variables to set."""

    def __init__(self, args, rows=25, columns=80, answer_resize=True, cwd=None, term=TERM_NAME,
                 env=None):
        self.master, self.slave = pty.openpty()
        set_size(self.slave, rows, columns)
        self.screen = PcScreen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.output = bytearray()
        self.final_modes = None
        self.answer_resize = answer_resize
        environment = {k: v for k, v in os.environ.items() if k not in ("LINES", "COLUMNS")}
        environment.update(TERM=term, TERMINFO=terminfo_dir(), LANG="C.UTF-8", LC_ALL="C.UTF-8")
        environment.update(env or {})
        self.process = subprocess.Popen(args, stdin=self.slave, stdout=self.slave,
                                        stderr=self.slave, env=environment, cwd=cwd,
                                        preexec_fn=_become_terminal_owner)

    def resize(self, rows, columns):
        set_size(self.master, rows, columns)
        self.screen.resize(rows, columns)

    def pump(self, wait=0.02):
        """Reads what the program wrote within wait seconds into the emulator."""
        ready, _, _ = select.select([self.master], [], [], wait)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return False
        if not data:
            return False
        self.output += data
        self.stream.feed(data)
        request = RESIZE_REQUEST.search(data)
        if self.answer_resize and request:
            self.resize(int(request.group(1)), int(request.group(2)))
        return True

    def drain(self, quiet):
        """Reads until the program has written nothing for quiet seconds: for the benchmarks,
        which count every byte a key made. Tests wait for what they check instead."""
        while self.pump(quiet):
            pass

    def wait_for(self, predicate, timeout=5.0, what="the screen"):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if predicate():
                return
            self.pump()
        if predicate():
            return
        raise AssertionError("timed out waiting for %s; screen:\n%s" % (what, self.text()))

    def send(self, data):
        os.write(self.master, data)

    def row(self, index):
        return self.screen.display[index]

    def text(self):
        return "\n".join(line.rstrip() for line in self.screen.display)

    def modes(self):
        """The terminal's modes (termios attributes): as the program left them once it has ended."""
        return self.final_modes if self.slave is None else termios.tcgetattr(self.slave)

    def finish(self, timeout=5.0):
        """Waits for the program to end and reads all it wrote; its return code."""
        end = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < end:
            self.pump()
        code = self.process.wait(timeout=max(0.1, end - time.monotonic()))
        # With the last slave side closed, the master reads what is left and then fails: the end
        # of the output, without a pause to guess it.
        self.final_modes = termios.tcgetattr(self.slave)
        os.close(self.slave)
        self.slave = None
        while self.pump(1.0):
            pass
        return code

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        if self.slave is not None:
            os.close(self.slave)


class TerminalTestCase(unittest.TestCase):
    """A test with a temporary folder of its own, where the programs it starts run, and at most
    one terminal at a time, closed when the test ends."""
    folder_prefix = "tessed-e2e-"

    def setUp(self):
        self.directory = tempfile.mkdtemp(prefix=self.folder_prefix)
        self.terminal = None

    def tearDown(self):
        if self.terminal:
            self.terminal.close()
        shutil.rmtree(self.directory, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.directory, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def start(self, args, **options):
        """The command args in a terminal (options as Terminal takes them), in the test's folder."""
        self.terminal = Terminal(list(args), cwd=self.directory, **options)
        return self.terminal

    def start_editor(self, *args, **options):
        return self.start([TESSED] + list(args), **options)

    def keys(self, *keys):
        """The keys wait in the terminal until the program reads them, in order."""
        self.terminal.send(b"".join(keys))
