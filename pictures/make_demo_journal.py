#!/usr/bin/python3
"""Writes demo.8j: the keystrokes that draw the demo picture in tessed, starting from a new
picture. Replayed through the editor (tests/demo_picture_test.cpp) they type the picture cell by
cell, change colours with Alt-C, save it with Alt-S and leave with Alt-X, so demo.8d can always
be rebuilt from this journal."""
import os

ALT_C, ALT_S, ALT_X, RIGHT = 46, 31, 45, 77

# The design: (row, column, text, attribute); cells not named stay blank in attribute 7.
FRAME_ATTR, INSIDE_ATTR, TITLE_ATTR, SHADOW_ATTR = 0x1F, 0x17, 0x1E, 0x08
TOP, LEFT, BOTTOM, RIGHT_COL = 6, 16, 18, 65


def design():
    cells = {}

    def put(row, column, text, attribute):
        for i, ch in enumerate(text):
            cells[(row, column + i)] = (ch if isinstance(ch, int) else ord(ch), attribute)

    width = RIGHT_COL - LEFT - 1
    put(TOP, LEFT, [201] + [205] * width + [187], FRAME_ATTR)
    for row in range(TOP + 1, BOTTOM):
        put(row, LEFT, [186], FRAME_ATTR)
        put(row, LEFT + 1, " " * width, INSIDE_ATTR)
        put(row, RIGHT_COL, [186], FRAME_ATTR)
        put(row, RIGHT_COL + 1, [177], SHADOW_ATTR)
    put(BOTTOM, LEFT, [200] + [205] * width + [188], FRAME_ATTR)
    put(BOTTOM, RIGHT_COL + 1, [177], SHADOW_ATTR)
    put(BOTTOM + 1, LEFT + 1, [177] * (width + 2), SHADOW_ATTR)
    title = " tessed demo "
    put(TOP, LEFT + (width + 2 - len(title)) // 2, [181] + [ord(c) for c in title] + [198], FRAME_ATTR)
    put(TOP, LEFT + (width + 2 - len(title)) // 2 + 1, title, TITLE_ATTR)
    put(8, LEFT + 3, "A text-mode picture: 80 x 25 cells, each one", INSIDE_ATTR)
    put(9, LEFT + 3, "character of code page 437 and one colour.", INSIDE_ATTR)
    put(11, LEFT + 3, "Colours:", 0x1B)
    for i in range(1, 16):
        put(11, LEFT + 12 + 2 * i, [219, 219], 0x10 + i if i != 1 else 0x19)
    put(13, LEFT + 3, "Frames:", 0x1B)
    put(13, LEFT + 12, [218, 196, 196, 194, 196, 196, 191, 32, 201, 205, 205, 203, 205, 205, 187], 0x1A)
    put(14, LEFT + 12, [192, 196, 196, 193, 196, 196, 217, 32, 200, 205, 205, 202, 205, 205, 188], 0x1A)
    put(16, LEFT + 3, "F1 help   Alt-S save   Alt-X leave", TITLE_ATTR)
    put(2, 31, "Made with tessed", 0x0E)
    return cells


def keys():
    out = bytearray()
    cells = design()
    current = 7
    for row in range(1, 26):
        for column in range(1, 81):
            ch, attribute = cells.get((row, column), (32, 7))
            if (ch, attribute) == (32, 7):
                out += bytes([0, RIGHT])
                continue
            if attribute != current:
                out += bytes([0, ALT_C]) + b"A%d\r" % attribute
                current = attribute
            out.append(ch)
    # Colours back to light grey on black, so the picture file keeps them; save; leave.
    out += bytes([0, ALT_C]) + b"A7\r"
    out += bytes([0, ALT_S]) + b"\r"
    out += bytes([0, ALT_X]) + b"y\r"
    return bytes(out)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "demo.8j"), "wb") as f:
        f.write(keys())
