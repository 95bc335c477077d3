"""Films of the demo's making as a user makes and plays them: each of the three forms made by one
command with no terminal, its last frame the final picture as an independent reader sees it (the
asciicast through a VT emulator against vestroke --utf8, the ANSImation drawn by ansilove and
the GIF's last frame read by Pillow against vestroke --png, pixel for pixel); the asciicast plays
in asciinema for the journal's keys divided by the pace; nothing on disk changes but the film;
progress is shown where standard error is a terminal."""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import time
import unittest

import png
import pyte
from PIL import Image

from terminal_harness import TESSED, VESTROKE, PcScreen, Terminal, TerminalTestCase, require_built

SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEMO_KEYS = 1917
DEMO_GIF_LIMIT = 1 << 20


def cells_of(screen, rows=25):
    """Every cell of the screen's first rows: glyph, colours and looks (blink, which PcScreen
    keeps as strikethrough)."""
    return [[(cell.data, cell.fg, cell.bg, cell.bold, cell.strikethrough, cell.reverse) for cell in
             (screen.buffer[row][column] for column in range(80))] for row in range(rows)]


def png_pixels(data):
    width, height, rows, _ = png.Reader(bytes=data).asRGB8()
    return (width, height), b"".join(bytes(row) for row in rows)


class ReplayFilms(TerminalTestCase):
    folder_prefix = "tessed-films-"

    def setUp(self):
        super().setUp()
        for extension in (".8d", ".8db", ".8j"):
            shutil.copy(os.path.join(SOURCE_DIR, "pictures", "demo" + extension), self.directory)

    def folder(self):
        """The folder's files with their modes and checksums."""
        listing = {}
        for name in sorted(os.listdir(self.directory)):
            path = self.path(name)
            with open(path, "rb") as f:
                listing[name] = (os.stat(path).st_mode, hashlib.sha256(f.read()).hexdigest())
        return listing

    def film(self, name, *options):
        """Makes the film with no terminal; its bytes."""
        done = subprocess.run([TESSED, *options, "--replay-to", name, "demo"], cwd=self.directory,
                              stdin=subprocess.DEVNULL, capture_output=True, start_new_session=True,
                              timeout=120)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, b"", b""))
        with open(self.path(name), "rb") as f:
            return f.read()

    def picture_screen(self):
        """vestroke --utf8 of the picture as a terminal shows it (the tty's line ends are CR LF)."""
        picture = PcScreen(80, 26)
        pyte.ByteStream(picture).feed(self.vestroke("--utf8").replace(b"\n", b"\r\n"))
        return picture

    def vestroke(self, *arguments):
        done = subprocess.run([VESTROKE, *arguments, self.path("demo.8d")], capture_output=True,
                              stdin=subprocess.DEVNULL, start_new_session=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def test_nothing_on_disk_changes_but_the_film(self):
        # The demo's journal saves a window file, lays it again and saves the picture.
        before = self.folder()
        for name in ("demo.cast", "demo.ans", "demo.gif"):
            self.film(name)
            after = self.folder()
            self.assertIn(name, after)
            del after[name]
            self.assertEqual(after, before, name)
            os.remove(self.path(name))

    def test_cast_last_frame_is_the_picture_and_it_lasts_the_keys_at_the_pace(self):
        lines = self.film("demo.cast").decode("utf-8").splitlines()
        header = json.loads(lines[0])
        self.assertEqual((header["version"], header["width"], header["height"], header["title"]), (2, 80, 25, "demo"))
        self.assertEqual(len(header["theme"]["palette"].split(":")), 16)
        self.assertAlmostEqual(header["duration"], DEMO_KEYS / 50, places=3)
        events = [json.loads(line) for line in lines[1:]]
        self.assertEqual(events[-1], [DEMO_KEYS / 50, "o", ""])
        output = [event for event in events if event[1] == "o"]
        for earlier, later in zip(output, output[1:-1]):
            self.assertGreaterEqual(later[0] - earlier[0], 1 / 30 - 1e-6)
        self.assertIn([1 / 50, "m", "Alt-J replace attributes"], events)
        self.assertTrue(any(event[1:] == ["m", "F8 copy box"] for event in events))
        text = "".join(event[2] for event in output)
        self.assertNotIn("\x1b7", text)
        self.assertNotIn("\x1b[s", text)

        film = PcScreen(80, 25)
        pyte.Stream(film).feed(text)
        self.assertEqual(cells_of(film), cells_of(self.picture_screen()))

        # The screen at a frame in the middle is what a film of the journal cut there ends with:
        # its keys up to that frame played, the next one held back as a journal's last is.
        middle = output[len(output) // 2]
        played = round(middle[0] * 50)
        with open(self.path("demo.8j"), "rb") as f:
            journal = f.read()
        at = 0
        for _ in range(played + 1):
            at += 2 if journal[at] == 0 else 1
        for extension in (".8d", ".8db"):
            shutil.copy(self.path("demo" + extension), self.path("cut" + extension))
        with open(self.path("cut.8j"), "wb") as f:
            f.write(journal[:at])
        done = subprocess.run([TESSED, "--replay-to", "cut.cast", "cut"], cwd=self.directory,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.path("cut.cast"), encoding="utf-8") as f:
            cut_text = "".join(event[2] for event in map(json.loads, f.read().splitlines()[1:]) if event[1] == "o")
        at_middle, cut = PcScreen(80, 25), PcScreen(80, 25)
        pyte.Stream(at_middle).feed("".join(event[2] for event in output if event[0] <= middle[0]))
        pyte.Stream(cut).feed(cut_text)
        self.assertEqual(cells_of(at_middle), cells_of(cut), "after %d keys" % played)

        # At double the pace, half the time.
        header = json.loads(self.film("fast.cast", "--speed", "100").decode("utf-8").splitlines()[0])
        self.assertAlmostEqual(header["duration"], DEMO_KEYS / 100, places=3)

    def test_cast_plays_in_asciinema(self):
        if not shutil.which("asciinema"):
            self.skipTest("asciinema is not installed")
        self.film("demo.cast")
        # Timed from the first frame, after the player's own start-up, at twice the pace.
        speed = 2
        self.terminal = Terminal(["asciinema", "play", "-s", str(speed), "demo.cast"], rows=26, cwd=self.directory)
        self.terminal.wait_for(lambda: self.terminal.output, timeout=30, what="the first frame")
        start = time.monotonic()
        self.assertEqual(self.terminal.finish(timeout=60), 0)
        played = (time.monotonic() - start) * speed
        self.assertLess(abs(played - DEMO_KEYS / 50), 1.0, "played %.2f s" % played)
        # Glyphs and colours: the player's terminal here has no bright colours of its own.
        def glyphs(screen):
            return [[cell[0] for cell in row] for row in cells_of(screen)]
        self.assertEqual(glyphs(self.terminal.screen), glyphs(self.picture_screen()))

    def test_ansimation_drawn_by_ansilove_is_the_picture(self):
        if not shutil.which("ansilove"):
            self.skipTest("ansilove is not installed")
        art = self.film("demo.ans")
        self.assertEqual(art[-128:-121], b"SAUCE00")
        self.assertEqual(art[-128 + 94:-128 + 96], bytes([1, 2]))
        subprocess.run(["ansilove", "-q", "-o", self.path("drawn.png"), self.path("demo.ans")], check=True,
                       stdout=subprocess.DEVNULL, timeout=60)
        with open(self.path("drawn.png"), "rb") as f:
            drawn = png_pixels(f.read())
        self.assertEqual(drawn[0], (640, 400))
        self.assertTrue(drawn == png_pixels(self.vestroke("--png")), "ansilove's drawing differs")

    def test_gif_last_frame_is_the_picture_and_is_held(self):
        data = self.film("demo.gif")
        self.assertLessEqual(len(data), DEMO_GIF_LIMIT)
        # The README shows the shipped one: made again when the demo's journal changes.
        with open(os.path.join(SOURCE_DIR, "pictures", "demo.gif"), "rb") as f:
            self.assertTrue(f.read() == data, "pictures/demo.gif is not the demo's film: make it again")
        with Image.open(self.path("demo.gif")) as image:
            self.assertEqual(image.size, (640, 400))
            durations = []
            for frame in range(image.n_frames):
                image.seek(frame)
                durations.append(image.info["duration"])
            self.assertGreaterEqual(min(durations), 100)
            self.assertGreaterEqual(durations[-1], 3000)
            self.assertAlmostEqual(sum(durations) / 1000, DEMO_KEYS / 50 + 3, delta=0.05)
            picture = png_pixels(self.vestroke("--png"))
            self.assertTrue(image.convert("RGB").tobytes() == picture[1], "the last frame differs")

    def test_progress_where_standard_error_is_a_terminal(self):
        self.terminal = Terminal([TESSED, "--replay-to", "demo.cast", "demo"], cwd=self.directory)
        self.assertEqual(self.terminal.finish(timeout=60), 0)
        self.assertIn("demo.cast: %d of %d keys" % (DEMO_KEYS, DEMO_KEYS), self.terminal.text())


if __name__ == "__main__":
    require_built(TESSED, VESTROKE)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
