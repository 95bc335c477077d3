"""Small files of the art scene's formats, each showing one way art opens wrong, for the
importer's tests against ansilove (and pyte for UTF-8), and as the seeds of its fuzz target.
Run as a script it writes them into the folder named: art_fixtures.py FOLDER."""

import os
import struct
import sys

ESC = b"\x1b["
CRLF = b"\r\n"

# The VGA palette in 6 bits a channel, PC order, as XBin, ADF and IDF files keep it.
VGA_PALETTE = [(0, 0, 0), (0, 0, 42), (0, 42, 0), (0, 42, 42), (42, 0, 0), (42, 0, 42), (42, 21, 0),
               (42, 42, 42), (21, 21, 21), (21, 21, 63), (21, 63, 21), (21, 63, 63), (63, 21, 21),
               (63, 21, 63), (63, 63, 21), (63, 63, 63)]
ADF_COLOURS = [0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63]


def sauce(size, data_type, file_type, tinfo1=0, tinfo2=0, flags=0, title=b"fixture"):
    """A SAUCE record after the SUB byte, as the scene's editors write them."""
    return (b"\x1a" + b"SAUCE00" + title.ljust(35) + b"tester".ljust(20) + b"group".ljust(20) + b"20260101"
            + struct.pack("<IBBHHHHBB", size, data_type, file_type, tinfo1, tinfo2, 0, 0, 0, flags)
            + b"IBM VGA".ljust(22, b"\0"))


def with_sauce(art, data_type, file_type, tinfo1=0, tinfo2=0, flags=0):
    return art + sauce(len(art), data_type, file_type, tinfo1, tinfo2, flags)


def cells_of(count, start=0):
    """count cells cycling through the characters and through attributes without the blink bit."""
    return b"".join(bytes(((start + i) % 256, (start + i * 7) % 128)) for i in range(count))


def rows_ansi(count):
    """ANSI art of count rows, each row's number and a coloured bar in its own colour."""
    out = ESC + b"0m"
    for row in range(count):
        out += ESC + b"%d;%dm" % (30 + row % 8, 40 + (row // 8) % 8) + b"row %02d " % (row + 1)
        out += bytes([219, 178, 177, 176]) * 5 + ESC + b"0m" + CRLF
    return out


def vga_font(ansilove_png_rows):
    """The 8x16 font as ansilove draws it, from a render of the 256 characters 16 to a row."""
    font = bytearray()
    for character in range(256):
        top, left = character // 16 * 16, character % 16 * 8
        for line in range(16):
            row = ansilove_png_rows[top + line]
            bits = 0
            for x in range(8):
                if row[(left + x) * 3] > 128:
                    bits |= 0x80 >> x
            font.append(bits)
    return bytes(font)


def palette_bytes(palette):
    return b"".join(bytes(entry) for entry in palette)


def adf(cells, font):
    palette = [(0, 0, 0)] * 64
    for index, colour in zip(ADF_COLOURS, VGA_PALETTE):
        palette[index] = colour
    return b"\x01" + palette_bytes(palette) + font + cells


def idf(cells, font, width=80):
    """An IDF whose runs of equal cells are written as iCE Draw writes them (1, count, cell)."""
    out = b"\x041.4" + struct.pack("<HHHH", 0, 0, width - 1, len(cells) // 2 // width - 1)
    i = 0
    while i < len(cells):
        run = 1
        while i + 2 * run < len(cells) and cells[i + 2 * run:i + 2 * run + 2] == cells[i:i + 2] and run < 255:
            run += 1
        if run >= 3:
            out += struct.pack("<HH", 1, run) + cells[i:i + 2]
        else:
            out += cells[i:i + 2 * run]
        i += 2 * run
    return out + font + palette_bytes(VGA_PALETTE)


def xbin(cells, width, height, compressed, palette=None, non_blink=False):
    flags = (1 if palette else 0) | (4 if compressed else 0) | (8 if non_blink else 0)
    out = b"XBIN\x1a" + struct.pack("<HHBB", width, height, 16, flags)
    if palette:
        out += palette_bytes(palette)
    if not compressed:
        return out + cells
    # Runs of one repeated cell where there are some, single plain cells elsewhere.
    i = 0
    while i < len(cells):
        run = 1
        row_end = (i // 2 // width + 1) * width * 2
        while i + 2 * run < row_end and cells[i + 2 * run:i + 2 * run + 2] == cells[i:i + 2] and run < 64:
            run += 1
        if run > 1:
            out += bytes([0xC0 | (run - 1)]) + cells[i:i + 2]
        else:
            out += b"\x00" + cells[i:i + 2]
        i += 2 * run
    return out


def text_fixtures():
    """name: (bytes, vestroke's extra arguments, ansilove's extra arguments)."""
    return {
        # 80 characters then CR LF: the console has wrapped already, so a blank row follows.
        "wrap80.ans": (ESC + b"1;33;44m" + b"W" * 80 + CRLF + ESC + b"0mnext" + CRLF, [], []),
        # Saved and restored cursor: X lands on the H.
        "save_restore.ans": (ESC + b"s" + b"HELLO" + ESC + b"u" + ESC + b"31mX" + CRLF, [], []),
        # Tabs from a stop, where both readers agree (ansilove adds 8 columns from anywhere).
        "tab.ans": (b"\tA" + CRLF + b"12345678\tC" + CRLF, [], []),
        # SUB ends the art; the SAUCE record's bytes are never shown.
        "sub_sauce.ans": (with_sauce(ESC + b"32mart" + CRLF, 1, 1, 80, 2), [], ["-S"]),
        # Every SGR the DOS driver knows: bold, blink, reverse, the colours.
        "colours.ans": (b"".join(ESC + b"0;%d;%dm" % (30 + f, 40 + b) + b"ab"
                                 + ESC + b"1m" + b"cd" + ESC + b"5m" + b"ef" + ESC + b"7m" + b"gh"
                                 for f in range(8) for b in range(8)) + CRLF, [], []),
        # Cursor moves and a clear screen that throws away what came before it.
        "cursor.ans": (b"gone" + ESC + b"2J" + ESC + b"5;10Hhere" + ESC + b"2A" + ESC + b"3Cup"
                       + ESC + b"4B" + ESC + b"6Ddown" + ESC + b"H" + ESC + b"1;35mhome", [], []),
        # Art of 60 rows, rows 31-55 imported.
        "tall.ans": (rows_ansi(60), ["--from-row", "30"], []),
        # iCE colours by SAUCE: the blink bit means a bright background.
        "ice.ans": (with_sauce(ESC + b"0;5;41;33mbright red" + ESC + b"0;44m blue" + CRLF, 1, 1, 80, 1, 1),
                    ["--ice"], ["-S"]),
        # Plain text: a line feed ends a line.
        "notes.nfo": (b"release notes\n  indented\n\xc9\xcd\xbb\n", [], []),
        # PCBoard's colour codes and its clear screen.
        "bbs.pcb": (b"junk@CLS@@X1FWhite on blue@X07 grey\r\n@X4EYellow on red\r\n", [], []),
    }


def cell_fixtures(font):
    """The cell formats: name: (bytes, vestroke's extra arguments, ansilove's extra arguments)."""
    screen = cells_of(2000)
    wide = cells_of(4000, 3)
    return {
        # One screen without SAUCE is 80 columns here; ansilove needs to be told.
        "screen.bin": (screen, [], ["-c", "80"]),
        "screen_sauce.bin": (with_sauce(cells_of(2000, 11), 5, 40, 80, 25), [], ["-S"]),
        # iCE by SAUCE: ansilove -S takes the width from the record but iCE only from -i.
        "ice.bin": (with_sauce(b"".join(bytes((i % 256, (i * 7) % 256)) for i in range(2000)), 5, 40, 80, 25, 1),
                    ["--ice"], ["-S", "-i"]),
        "wide.bin": (wide, [], []),
        "tall.bin": (with_sauce(wide, 5, 40, 80, 50), ["--from-row", "20"], ["-S"]),
        "plain.xb": (xbin(screen, 80, 25, False), [], []),
        "packed.xb": (xbin(cells_of(800) + b"\xdb\x1e" * 1200, 80, 25, True, VGA_PALETTE), [], []),
        "art.adf": (adf(cells_of(2000, 5), font), ["--ice"], []),
        # No cell of character 1 (see idf_run_marker in the importer's test).
        "art.idf": (idf((cells_of(600) + b"\xb0\x4c" * 800 + cells_of(600, 9)).replace(b"\x01", b"\x02"), font),
                    ["--ice"], []),
    }


def utf8_fixture():
    """What a terminal tool writes: colours, box drawing in UTF-8, a line of exactly 80 cells."""
    return ("\x1b[1;31m╔══ report ══╗\x1b[0m\n"
            "\x1b[32m║\x1b[0m ok \x1b[38;5;208mwarn\x1b[0m ü é ½ \x1b[44m blue \x1b[0m\n"
            + "─" * 80 + "\n"
            "tab\tstop\tdone\r\n"
            "\x1b[7mreverse\x1b[0m \x1b[4munderline\x1b[0m end\n").encode()


def write_all(folder, font):
    os.makedirs(folder, exist_ok=True)
    fixtures = dict(text_fixtures())
    fixtures.update(cell_fixtures(font))
    fixtures["terminal.ans"] = (utf8_fixture(), [], [])
    for name, (data, _, _) in fixtures.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return fixtures


if __name__ == "__main__":
    import subprocess
    import tempfile
    import png
    with tempfile.TemporaryDirectory() as work:
        chars = os.path.join(work, "chars.bin")
        with open(chars, "wb") as f:
            f.write(b"".join(bytes((c, 0x0F)) for c in range(256)))
        subprocess.run(["ansilove", "-c", "16", "-o", chars + ".png", chars], check=True, capture_output=True)
        _, _, rows, _ = png.Reader(chars + ".png").asRGB8()
        write_all(sys.argv[1], vga_font(list(rows)))
