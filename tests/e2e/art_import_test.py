"""The art scene's files imported with vestroke --import as ansilove shows them: for every
format and pitfall, vestroke --png of the imported picture equals ansilove's rendering of the
file cut to the same 80x25 cells, pixel for pixel (ANSI in UTF-8 is read by a terminal emulator,
pyte, instead). The BIN, XBin and DOS stream written by vestroke import back to the picture,
their SAUCE records read back in ansilove, and what cannot be imported is refused."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

import png
import pyte

import art_fixtures
from terminal_harness import TESSED, VESTROKE, Terminal, TerminalTestCase, require_built

SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PC_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
          (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
          (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
          (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
PYTE_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]
PC_OF_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]


def pixels(path):
    width, height, rows, _ = png.Reader(filename=path).asRGB8()
    return width, height, [bytes(row) for row in rows]


def every_cell_picture():
    """Every character 0-255 and every attribute 0-255."""
    return b"".join(bytes((i % 256, (i * 7 + i // 256) % 256)) for i in range(2000))


def nearest_pc(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, PC_RGB[i])))


def pyte_colour(name, bold):
    """A pyte colour (a name or hex) as a PC colour."""
    if name == "default":
        return None
    if name in PYTE_NAMES:
        return PC_OF_ANSI[PYTE_NAMES.index(name)] | (8 if bold else 0)
    return nearest_pc(tuple(int(name[i:i + 2], 16) for i in (0, 2, 4)))


class ArtImport(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_built(VESTROKE)
        if not shutil.which("ansilove"):
            raise unittest.SkipTest("ansilove is not installed")
        # The fixtures, once: ADF and IDF carry the font ansilove draws with, read from its
        # drawing of the 256 characters.
        cls.fixture_folder = tempfile.TemporaryDirectory()
        cls.fixtures = os.path.join(cls.fixture_folder.name, "fixtures")
        chars = os.path.join(cls.fixture_folder.name, "chars.bin")
        with open(chars, "wb") as file:
            file.write(b"".join(bytes((c, 0x0F)) for c in range(256)))
        subprocess.run(["ansilove", "-c", "16", "-o", chars + ".png", chars], check=True, capture_output=True)
        cls.all = art_fixtures.write_all(cls.fixtures, art_fixtures.vga_font(pixels(chars + ".png")[2]))

    @classmethod
    def tearDownClass(cls):
        cls.fixture_folder.cleanup()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as file:
            file.write(data)
        return self.path(name)

    def vestroke(self, *arguments):
        done = subprocess.run([VESTROKE, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                              start_new_session=True, timeout=30)
        return done.returncode, done.stdout, done.stderr

    def ansilove(self, *arguments):
        done = subprocess.run(["ansilove", *arguments], capture_output=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        return (done.stdout + done.stderr).decode()

    def imported(self, name, *options):
        status, picture, errors = self.vestroke("--import", *options, os.path.join(self.fixtures, name))
        self.assertEqual((status, len(picture)), (0, 4003), errors)
        return picture, errors.decode()

    def drawn(self, picture, ice):
        status, image, errors = self.vestroke("--png", *(["--ice"] if ice else []), self.write("picture.8d", picture))
        self.assertEqual(status, 0, errors)
        return pixels(self.write("ours.png", image))

    def test_every_format_imports_as_ansilove_shows_it(self):
        for name, (_, options, ansilove_options) in self.all.items():
            if name == "terminal.ans":
                continue
            with self.subTest(name):
                import_options = [o for o in options if o != "--ice"]
                picture, _ = self.imported(name, *import_options)
                _, _, ours = self.drawn(picture, "--ice" in options)
                theirs_path = self.path("theirs.png")
                self.ansilove(*ansilove_options, "-o", theirs_path, os.path.join(self.fixtures, name))
                _, height, theirs = pixels(theirs_path)
                first = int(import_options[1]) * 16 if import_options else 0
                # Cut to 80 columns and 25 rows from the first imported row; ansilove's image ends
                # with the art's last row, the picture goes on in black.
                cut = [theirs[first + y][:640 * 3] if first + y < height else b"" for y in range(400)]
                self.assert_same_image([row + bytes(640 * 3 - len(row)) for row in cut], ours, name)

    def test_ansi_in_utf8_imports_as_a_terminal_shows_it(self):
        picture, errors = self.imported("terminal.ans")
        screen = pyte.Screen(80, 25)
        stream = pyte.ByteStream(screen)
        # cat in a terminal: the line discipline turns each line feed into CR LF.
        stream.feed(self.all["terminal.ans"][0].replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"))
        for row in range(25):
            for column in range(80):
                cell = screen.buffer[row][column]
                character, attribute = picture[(row * 80 + column) * 2:(row * 80 + column) * 2 + 2]
                where = "row %d column %d" % (row + 1, column + 1)
                self.assertEqual(bytes([character]).decode("cp437") if character else " ", cell.data, where)
                foreground = pyte_colour(cell.fg, cell.bold)
                background = pyte_colour(cell.bg, False)
                foreground = 7 | (8 if cell.bold else 0) if foreground is None else foreground
                background = 0 if background is None else background
                if cell.reverse:
                    foreground, background = background | (foreground & 8), foreground & 7
                self.assertEqual((attribute & 15, attribute >> 4), (foreground, background), where)
        self.assertIn("each took the nearest PC colour", errors)

    def test_the_picture_forms_import_back_cell_for_cell(self):
        demo = open(os.path.join(SOURCE_DIR, "pictures", "demo.8d"), "rb").read()[:4000]
        for cells in (demo, every_cell_picture()):
            picture = self.write("picture.8d", cells)
            for form, extension in (("--bin", "bin"), ("--xbin", "xb"), (None, "ans")):
                with self.subTest(form=form, cells="demo" if cells == demo else "every cell"):
                    status, written, _ = self.vestroke(*([form] if form else []), picture)
                    self.assertEqual(status, 0)
                    status, back, errors = self.vestroke("--import", self.write("written." + extension, written))
                    self.assertEqual((status, errors), (0, b""))
                    self.assertEqual(back[4000:], bytes((7, 0, 0)))
                    leading = True
                    for i in range(0, 4000, 2):
                        expected = cells[i:i + 2]
                        if form is None and cells[i] in (7, 8, 9, 10, 13, 26, 27):
                            # The stream writes these as spaces (7 as a bell and a space).
                            expected = bytes((32, cells[i + 1]))
                        leading = leading and cells[i + 1] == 0
                        if form is None and leading:
                            # Cells of attribute 0 before the first colour sequence take the
                            # console's colours: the stream does not carry them.
                            expected = bytes((expected[0], 7))
                        self.assertEqual(back[i:i + 2], expected, "%s cell %d" % (extension, i // 2))

    def assert_same_image(self, theirs, ours, what):
        self.assertEqual(len(theirs), len(ours), what)
        for y, (their_row, our_row) in enumerate(zip(theirs, ours)):
            self.assertTrue(their_row == our_row, "%s: pixel row %d (cell row %d)" % (what, y, y // 16 + 1))

    def test_sauce_records_read_back_in_ansilove(self):
        # Without iCE no cell blinks on black: ansilove draws those on dark grey (its binary
        # reader drops the blink bit only from backgrounds above 8).
        cells = bytes(b & 0x7F if i % 2 else b for i, b in enumerate(every_cell_picture()))
        picture = self.write("picture.8d", cells)
        cases = [(["--sauce"], "bin", 4000, "5", "40", "0b00001010"),
                 (["--title", "Every cell", "--ice"], "bin", 4000, "5", "40", "0b00001011"),
                 (["--author", "Ann", "--group", "Crew"], "ans", None, "1", "1", "0b00001010"),
                 (["--xbin", "--sauce"], "xb", None, "6", "0", None)]
        for options, extension, size, data_type, file_type, flags in cases:
            with self.subTest(options):
                form = [] if extension == "ans" or "--xbin" in options else ["--bin"]
                status, written, errors = self.vestroke(*form, *options, picture)
                self.assertEqual(status, 0, errors)
                self.assertEqual(written[-129:-128], b"\x1a")
                data_size = int.from_bytes(written[-128 + 90:-128 + 94], "little")
                self.assertEqual(data_size, len(written) - 129)
                if size:
                    self.assertEqual(data_size, size)
                path = self.write("sauce." + extension, written)
                # ansilove -S takes the width from the record but iCE only from its -i.
                ice = ["-i"] if "--ice" in options else []
                report = self.ansilove("-S", *ice, "-o", self.path("sauce.png"), path)
                self.assertIn("Datatype: %s\n" % data_type, report)
                self.assertIn("Filetype: %s\n" % file_type, report)
                self.assertIn("Tinfo1: 80\n", report)
                self.assertIn("Tinfo2: 25\n", report)
                if flags:
                    self.assertIn("Flags: %s\n" % flags, report)
                if "--title" in options:
                    self.assertIn("Title: Every cell", report)
                if extension == "bin":
                    # ansilove takes the width from the record: the BIN draws as the picture does.
                    _, _, ours = self.drawn(cells, "--ice" in options)
                    self.assert_same_image(pixels(self.path("sauce.png"))[2], ours, "BIN")

    def test_what_cannot_be_imported_is_refused(self):
        os.mkfifo(self.path("fifo.ans"))
        os.mkdir(self.path("folder.ans"))
        cases = [("empty.ans", b"", "the file holds no art (it is empty)"),
                 ("noise", bytes(range(1, 32)) * 4, "not a format this program reads"),
                 ("cut.xb", b"XBIN\x1a\x50\x00\x19\x00\x10\x03", "its header is cut short or broken")]
        for name, data, reason in cases:
            with self.subTest(name):
                status, out, errors = self.vestroke("--import", self.write(name, data))
                self.assertEqual((status, out), (1, b""))
                self.assertIn('vestroke: %s: %s' % (self.path(name), reason), errors.decode())
        for name in ("fifo.ans", "folder.ans", "missing.ans"):
            with self.subTest(name):
                status, out, errors = self.vestroke("--import", self.path(name))
                self.assertEqual((status, out), (1, b""))
                self.assertIn('vestroke: Can\'t open file "%s"' % self.path(name), errors.decode())

    def test_a_picture_is_not_written_into_a_terminal(self):
        for form in ("--import", "--bin", "--xbin"):
            with self.subTest(form):
                terminal = Terminal([VESTROKE, form, os.path.join(self.fixtures, "wrap80.ans")])
                try:
                    self.assertEqual(terminal.finish(), 1)
                    self.assertIn("not written to a terminal", terminal.text().replace("\n", ""))
                finally:
                    terminal.close()


class EditorImport(TerminalTestCase):
    """tessed --import FILE NAME as a user meets it: the art on the screen, NAME.8d made, the
    notes left in the terminal after the editor ends."""

    def setUp(self):
        require_built(TESSED)
        super().setUp()

    def test_the_art_opens_as_the_new_picture(self):
        art = b"".join(b"\x1b[1;33mline %d\r\n" % row for row in range(1, 31))
        self.write("tall.ans", art)
        terminal = self.start_editor("--import", "tall.ans", "--from-row", "2", "tall")
        terminal.wait_for(lambda: terminal.row(0).startswith("line 3"), what="the art's third row on row 1")
        self.assertTrue(terminal.row(24).startswith("line 27"))
        picture = self.read("tall.8d")
        self.assertEqual(picture[:4], b"l\x0ei\x0e")
        self.assertEqual(picture[4000:], b"\x07\x00\x00")
        terminal.send(b"\x1bx")  # Alt-X, y and Enter: the editor ends
        terminal.wait_for(lambda: "(Y/N)" in terminal.text(), what="the exit question")
        terminal.send(b"y\r")
        self.assertEqual(terminal.finish(), 0)
        # Said on standard error before the editor took the screen.
        self.assertIn(b"tessed: tall.ans: it has 30 rows; the picture holds rows 3-27", bytes(terminal.output))

    def test_an_existing_picture_is_never_overwritten(self):
        self.write("art.ans", b"new art")
        self.write("old.8d", b" \x07" * 2000)
        terminal = self.start_editor("--import", "art.ans", "old")
        self.assertEqual(terminal.finish(), 1)
        self.assertIn("old.8d is there already", terminal.text().replace("\n", ""))
        self.assertEqual(self.read("old.8d"), b" \x07" * 2000)


if __name__ == "__main__":
    unittest.main()
