"""vestroke's newer forms as a user meets them: --utf8 copied to UTF-8 terminals of several
widths with cat reads back (through a VT emulator) as the picture's glyphs and colours; --png
decodes to an image of the picture's size with the right colours in its cells; --help and
--version answer; the messages of the newer forms go to standard error."""

import os
import subprocess
import sys
import tempfile
import unittest

import png

from terminal_harness import VESTROKE, Terminal, require_built

# ANSI colour numbers 0-7 as pyte names them, and the ANSI colour of each PC colour 0-7.
ANSI_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]
PC_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
# The 16 PC colours as the PC's display shows them.
PC_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
          (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
          (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
          (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
FULL_BLOCK, LOWER_HALF, LEFT_HALF = 219, 220, 221


def glyph(byte):
    if byte in (0, 32):
        return " "
    if byte < 32:
        return LOW_GLYPHS[byte]
    if byte == 127:
        return "\u2302"
    return bytes([byte]).decode("cp437")


def every_character_picture():
    """All 256 characters, each in several attributes, all 256 attributes used."""
    cells = bytearray()
    for i in range(2000):
        cells += bytes((i % 256, (i * 7 + i // 256) % 256))
    return bytes(cells)


def block_picture():
    """Every attribute on full blocks, spaces, lower halves and left halves, to sample the image."""
    cells = bytearray()
    shapes = [FULL_BLOCK, 32, LOWER_HALF, LEFT_HALF]
    for i in range(2000):
        cells += bytes((shapes[(i // 256) % 4], i % 256))
    return bytes(cells)


class VestrokeForms(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, data):
        path = os.path.join(self.folder.name, name)
        with open(path, "wb") as file:
            file.write(data)
        return path

    def vestroke(self, *arguments):
        """Runs without a controlling terminal; (status, standard output, standard error)."""
        done = subprocess.run([VESTROKE, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                              start_new_session=True, timeout=30)
        return done.returncode, done.stdout, done.stderr

    def test_utf8_shows_the_picture_with_cat_at_any_width(self):
        cells = every_character_picture()
        picture = self.write("all.8d", cells + b"\x07\x00\x00")
        status, text, errors = self.vestroke("--utf8", picture)
        self.assertEqual((status, errors), (0, b""))
        text_path = self.write("all.txt", text)
        for columns in (80, 132):
            terminal = Terminal(["cat", text_path], rows=30, columns=columns)
            try:
                self.assertEqual(terminal.finish(), 0)
                failures = []
                for i in range(2000):
                    row, column = divmod(i, 80)
                    character, attribute = cells[2 * i], cells[2 * i + 1]
                    foreground = attribute & 15
                    expected = (glyph(character),
                                ("bright" if foreground >= 8 else "") + ANSI_NAMES[PC_TO_ANSI[foreground & 7]],
                                ANSI_NAMES[PC_TO_ANSI[(attribute >> 4) & 7]], False, attribute >= 128)
                    cell = terminal.screen.buffer[row][column]
                    got = (cell.data, cell.fg, cell.bg, cell.bold, cell.strikethrough)
                    if got != expected:
                        failures.append("cell %d,%d: expected %s, got %s" % (row + 1, column + 1, expected, got))
                for row in range(25):
                    for column in range(80, columns):
                        cell = terminal.screen.buffer[row][column]
                        if (cell.data, cell.bg) != (" ", "default"):
                            failures.append("right of the picture, %d,%d: %r" % (row + 1, column + 1, cell))
                self.assertEqual(failures[:10], [], "width %d" % columns)
                self.assertEqual((terminal.screen.cursor.y, terminal.screen.cursor.x), (25, 0))
            finally:
                terminal.close()

    def test_png_has_the_pictures_size_and_colours(self):
        cells = block_picture()
        status, image, errors = self.vestroke("--png", self.write("blocks.8d", cells))
        self.assertEqual((status, errors), (0, b""))
        width, height, rows, _ = png.Reader(bytes=image).asRGB8()
        self.assertEqual((width, height), (640, 400))
        pixels = [list(zip(row[0::3], row[1::3], row[2::3])) for row in rows]
        failures = []
        for i in range(2000):
            row, column = divmod(i, 80)
            character, attribute = cells[2 * i], cells[2 * i + 1]
            # Blinking cells are drawn steady: the background is bits 4-6 alone.
            foreground, background = PC_RGB[attribute & 15], PC_RGB[(attribute >> 4) & 7]
            if character == FULL_BLOCK:
                samples = [(x, y, foreground) for x in range(8) for y in range(16)]
            elif character == 32:
                samples = [(x, y, background) for x in range(8) for y in range(16)]
            elif character == LOWER_HALF:
                samples = [(4, 2, background), (4, 13, foreground)]
            else:
                samples = [(1, 8, foreground), (6, 8, background)]
            for x, y, colour in samples:
                got = pixels[row * 16 + y][column * 8 + x]
                if got != colour:
                    failures.append("cell %d,%d (character %d, attribute %d) pixel %d,%d: %s, expected %s"
                                    % (row + 1, column + 1, character, attribute, x, y, got, colour))
                    break
        self.assertEqual(failures[:10], [])

    def test_a_png_is_not_written_into_a_terminal(self):
        # Its bytes would be noise, some of them control sequences the terminal acts on.
        picture = self.write("blocks.8d", block_picture())
        terminal = Terminal([VESTROKE, "--png", picture], cwd=self.folder.name)
        try:
            self.assertEqual(terminal.finish(), 1)
            self.assertNotIn(b"\x89PNG", terminal.output)
            self.assertIn('vestroke: The PNG image of "%s": not written to a terminal; redirect it to a file: '
                          'vestroke --png NAME.8d > NAME.png' % picture, terminal.text().replace("\n", ""))
        finally:
            terminal.close()

    def test_help_and_version(self):
        status, text, errors = self.vestroke("--help")
        self.assertEqual((status, errors), (0, b""))
        self.assertTrue(text.startswith(b"Usage: vestroke [--utf8 | --png [--ice]] PICTURE\n"), text[:80])
        self.assertEqual(self.vestroke("-h"), (0, text, b""))
        status, text, errors = self.vestroke("--version")
        self.assertEqual((status, errors), (0, b""))
        self.assertRegex(text, rb"^vestroke \d+\.\d+\.\d+\n$")

    def test_messages_of_the_newer_forms_go_to_standard_error(self):
        missing = os.path.join(self.folder.name, "missing.8d")
        for option in ("--utf8", "--png"):
            status, out, errors = self.vestroke(option, missing)
            self.assertEqual((status, out), (1, b""), option)
            self.assertEqual(errors, b'vestroke: Can\'t open file "%s": No such file or directory\n'
                             % missing.encode())
            status, out, errors = self.vestroke(option)
            self.assertEqual((status, out), (1, b""), option)
            self.assertTrue(errors.startswith(b'vestroke: No picture file named after "%s"\n'
                                              % option.encode()), errors)

    def test_out_dir_converts_each_picture_as_its_own_run_would(self):
        pictures = [self.write("every.8d", every_character_picture() + b"\x07\x00\x00"),
                    self.write("blocks.8d", block_picture())]
        missing = os.path.join(self.folder.name, "missing.8d")
        out = os.path.join(self.folder.name, "out")
        os.mkdir(out)
        for option, extension in ((None, ".ans"), ("--utf8", ".txt"), ("--png", ".png"), ("--bin", ".bin"),
                                  ("--xbin", ".xb")):
            options = [option] if option else []
            status, text, errors = self.vestroke(*options, "--out-dir", out, pictures[0], missing, pictures[1])
            self.assertEqual((status, text), (1, b""), option)
            self.assertEqual(errors, b'vestroke: Can\'t open file "%s": No such file or directory\n'
                             % missing.encode())
            for picture in pictures:
                name = os.path.splitext(os.path.basename(picture))[0] + extension
                with open(os.path.join(out, name), "rb") as converted:
                    self.assertEqual(converted.read(), self.vestroke(*options, picture)[1], name)
        self.assertEqual(len(os.listdir(out)), 10)

    def test_a_failed_write_of_an_image_is_a_failure(self):
        picture = self.write("blocks.8d", block_picture())
        for option in ("--utf8", "--png"):
            with open("/dev/full", "wb") as full:
                done = subprocess.run([VESTROKE, option, picture], stdout=full, stderr=subprocess.DEVNULL,
                                      start_new_session=True, timeout=30)
            self.assertEqual(done.returncode, 1, option)
        with open("/dev/full", "wb") as full:
            done = subprocess.run([VESTROKE, "--help"], stdout=full, start_new_session=True, timeout=30)
        self.assertEqual(done.returncode, 1)


if __name__ == "__main__":
    require_built(VESTROKE)
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
