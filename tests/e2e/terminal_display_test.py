"""Display memory reads back from the terminal as code page 437 glyphs in the PC colours.

term_probe's pattern puts all 256 characters in all 256 attributes (so all 128 colour pairs,
with and without blink) on the screen, border colour 12, cursor at row 10, column 20. The
terminal is larger than 80x25, so the border shows right of and below the picture.
"""
import sys

from terminal_harness import PROBE, Terminal

# ANSI colour numbers 0-7 as pyte names them, and the PC colour each PC number shows as.
ANSI_NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]
PC_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
LOW_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def glyph(byte):
    if byte in (0, 32):
        return " "
    if byte < 32:
        return LOW_GLYPHS[byte]
    if byte == 127:
        return "\u2302"
    return bytes([byte]).decode("cp437")


def pattern_cell(i, second):
    if second:
        return (i + 128) % 256, (i + i // 256 + 0x35) % 256
    return i % 256, (i + i // 256) % 256


def check_picture(terminal, second, failures):
    for i in range(2000):
        row, column = divmod(i, 80)
        character, attribute = pattern_cell(i, second)
        cell = terminal.screen.buffer[row][column]
        foreground = attribute & 15
        expected = (glyph(character),
                    ("bright" if foreground >= 8 else "") + ANSI_NAMES[PC_TO_ANSI[foreground & 7]],
                    ANSI_NAMES[PC_TO_ANSI[(attribute >> 4) & 7]], False, attribute >= 128)
        got = (cell.data, cell.fg, cell.bg, cell.bold, cell.strikethrough)
        if got != expected:
            failures.append("cell %d,%d (character %d, attribute %d): expected %s, got %s"
                            % (row + 1, column + 1, character, attribute, expected, got))


def main():
    failures = []
    terminal = Terminal([PROBE, "pattern"], rows=30, columns=100)
    try:
        terminal.wait_for(lambda: terminal.row(0).startswith(" ☺☻♥"), what="the pattern")
        terminal.settle()
        check_picture(terminal, False, failures)
        # Border colour 12 (bright red) in every cell around the picture.
        for row, column in [(0, 80), (24, 99), (25, 0), (29, 99), (27, 40)]:
            cell = terminal.screen.buffer[row][column]
            if (cell.data, cell.bg) != (" ", "brightred"):
                failures.append("border cell %d,%d: %r on %s" % (row, column, cell.data, cell.bg))
        cursor = terminal.screen.cursor
        if (cursor.y, cursor.x, cursor.hidden) != (9, 19, False):
            failures.append("cursor at %d,%d hidden %s" % (cursor.y, cursor.x, cursor.hidden))

        # The cursor shapes through the cursor style: hidden, the block, the underline.
        terminal.send(b"\x05")
        terminal.wait_for(lambda: terminal.screen.cursor.hidden, what="the cursor to hide")
        mark = len(terminal.output)
        terminal.send(b"\x02")
        terminal.wait_for(lambda: not terminal.screen.cursor.hidden, what="the block cursor")
        terminal.settle()
        if b"\x1b[1 q" not in terminal.output[mark:]:
            failures.append("block cursor: no cursor style sent")
        mark = len(terminal.output)
        terminal.send(b"\x0e")
        terminal.settle()
        if b"\x1b[3 q" not in terminal.output[mark:]:
            failures.append("normal cursor: not the blinking underline")

        # A whole new screen arrives whole.
        terminal.send(b"\x06")
        terminal.wait_for(lambda: terminal.screen.buffer[0][0].data == glyph(128),
                          what="the second picture")
        terminal.settle()
        check_picture(terminal, True, failures)
        mark = len(terminal.output)
        terminal.send(b"\x11")
        code = terminal.finish()
        if code != 0:
            failures.append("exit code %s" % code)
        if b"\x1b[2 q" not in terminal.output[mark:]:
            failures.append("the terminal's own cursor style not put back at the end")
    finally:
        terminal.close()
    for failure in failures[:20]:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
