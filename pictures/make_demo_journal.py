#!/usr/bin/python3
"""Writes demo.8j: the keystrokes that make the demo picture in tessed, from the blank picture
demo.8db. They use the editor's own commands the way a user would: Alt-J lays the backdrop,
Alt-W frames the windows in double and single lines (F9), F4 makes them boxes that Alt-Z clears,
F7 grows a panel and F8 copies it, Alt-B recolours the copy, Alt-P draws the lettering and the
self-joining lines and paints the colour bars and the shadows, Alt-Y gives a temporary box,
Alt-K centres, Alt-Q keeps a button in a window file and Alt-V lays it again, Alt-E clears a
row; then Alt-S saves and Alt-X leaves.

The journal replays (tessed demo /P or /N) with or without a demo.w1 beside it: Alt-Q asks
whether to overwrite a window file that exists and takes its answer as a single key, which a
fresh folder never asks for. The answer is typed in insert mode with the cursor in the box's
right column, where the editor refuses a typed key without changing anything, so the key is
the answer when the question comes and nothing when it does not.

tests/startup_demo_picture_test.cpp replays the journal and compares the picture it saves with
demo.8d."""
import os

SCAN = {
    "Q": 16, "W": 17, "E": 18, "R": 19, "T": 20, "Y": 21, "U": 22, "I": 23, "O": 24, "P": 25,
    "A": 30, "S": 31, "D": 32, "F": 33, "G": 34, "H": 35, "J": 36, "K": 37, "L": 38,
    "Z": 44, "X": 45, "C": 46, "V": 47, "B": 48, "N": 49, "M": 50,
}
F4, F7, F8, F9 = 62, 65, 66, 67
HOME, UP, PAGE_UP, LEFT, RIGHT, END, DOWN, PAGE_DOWN, INSERT = 71, 72, 73, 75, 77, 79, 80, 81, 82
SHIFT_TAB = 15
ARROWS = {"U": (UP, -1, 0), "D": (DOWN, 1, 0), "L": (LEFT, 0, -1), "R": (RIGHT, 0, 1)}
# Shift with the keypad arrows: the digits that move the cursor in paint and draw mode without a
# trail.
PEN_UP = {"u": ("8", -1, 0), "d": ("2", 1, 0), "l": ("4", 0, -1), "r": ("6", 0, 1)}

SINGLE_CORNER, DOUBLE_CORNER, FULL_BLOCK = 0xDA, 0xC9, 0xDB

# Attributes (background x 16 + foreground, + 128 to blink).
BACKDROP = 0x78      # dark grey dots on light grey
WINDOW = 0x1F        # bright white on blue: frames, titles and the hint row
LOGO = 0x1E          # yellow on blue
TAGLINE = 0x1B       # light cyan on blue
PANEL_TEXT = 0x17    # light grey on blue
SINGLE_LINES = 0x1E  # yellow on blue
DOUBLE_LINES = 0x1B  # light cyan on blue
COLOUR_PANEL = 0x0F  # bright white on black
COLOUR_TEXT = 0x07   # light grey on black
BLINKING = 0x8E      # yellow on black, blinking
SHADOW = 0x08        # dark grey on black: the shadows and the colour bars' tray
BUTTON = 0x20        # black on green
BUTTON_KEY = 0x2F    # bright white on green


class Journal:
    """The keys, and where they leave the cursor and the box, so that moves can be planned."""

    def __init__(self):
        self.keys = []
        self.row, self.column = 1, 1
        self.box = None  # (top, left, bottom, right) while box mode is on
        self.attribute = 0x07

    def bounds(self):
        return self.box or (1, 1, 25, 80)

    def byte(self, value):
        self.keys.append(bytes([value]))

    def extended(self, scan):
        self.keys.append(bytes([0, scan]))

    def alt(self, letter):
        self.extended(SCAN[letter])

    def answer(self, text):
        self.keys.extend(bytes([b]) for b in text.encode("cp437") + b"\r")

    def type(self, text):
        """Typed at the cursor, which must not pass the box's right column."""
        data = text.encode("cp437")
        top, left, bottom, right = self.bounds()
        assert self.column + len(data) - 1 <= right, (text, self.row, self.column)
        assert not (self.row == bottom and self.column + len(data) - 1 == right)
        for b in data:
            self.byte(b)
        self.column += len(data)
        if self.column > right:
            # Typing in the last column goes on at the start of the next row.
            self.row, self.column = self.row + 1, left if self.box else 1

    def step(self, scan, rows, columns, count=1):
        top, left, bottom, right = self.bounds()
        for _ in range(count):
            self.extended(scan)
            self.row += rows
            self.column += columns
            assert top <= self.row <= bottom and left <= self.column <= right, (self.row, self.column)

    def go(self, row, column):
        """The cursor to (row, column) with the fewest keys: arrows, from here or from a corner
        of the box or the start of the next row."""
        top, left, bottom, right = self.bounds()
        assert top <= row <= bottom and left <= column <= right
        starts = [((), self.row, self.column), ((HOME,), top, left), ((PAGE_UP,), top, right),
                  ((END,), bottom, left), ((PAGE_DOWN,), bottom, right), ((SHIFT_TAB,), self.row, left)]
        if self.row < bottom:
            starts.append(((None,), self.row + 1, left))
        keys, from_row, from_column = min(
            starts, key=lambda s: len(s[0]) + abs(row - s[1]) + abs(column - s[2]))
        for key in keys:
            if key is None:
                self.byte(13)
            else:
                self.extended(key)
        self.row, self.column = from_row, from_column
        self.step(DOWN if row > from_row else UP, 1 if row > from_row else -1, 0, abs(row - from_row))
        self.step(RIGHT if column > from_column else LEFT, 0, 1 if column > from_column else -1,
                  abs(column - from_column))

    def write(self, row, column, text):
        self.go(row, column)
        self.type(text)

    def colours(self, attribute):
        if attribute != self.attribute:
            self.alt("C")
            self.answer("A%d" % attribute)
            self.attribute = attribute

    def line_style(self, style):
        self.extended(F9)
        self.answer(str(style))

    def box_on(self, row, column, box):
        """F4 with the cursor at (row, column) inside the frame around box."""
        self.go(row, column)
        self.extended(F4)
        self.box = box

    def box_off(self):
        self.extended(F4)
        self.box = None

    def clear(self):
        """Alt-Z: the box in the current colours; the cursor to its first cell."""
        self.alt("Z")
        self.answer("y")
        self.row, self.column = self.bounds()[:2]

    def frame(self, top, left, bottom, right):
        """Alt-W: a frame in the current style and colours. Box mode is off afterwards."""
        self.go(top, left)
        self.alt("W")
        self.column += 1  # the corner mark
        self.step(RIGHT, 0, 1, right - left - 1)
        self.step(DOWN, 1, 0, bottom - top)
        self.byte(13)
        self.row, self.column = top, left
        self.box = None

    def temporary_box(self, top, left, bottom, right):
        """Alt-Y: the box inside a frame at these corners that is never left on the picture."""
        assert self.box is None
        self.go(top, left)
        self.alt("Y")
        self.step(RIGHT, 0, 1, right - left)
        self.step(DOWN, 1, 0, bottom - top)
        self.byte(13)
        self.box = (top + 1, left + 1, bottom - 1, right - 1)
        self.row, self.column = top + 1, left + 1

    def copy_box(self, rows, columns):
        """F8: a copy of the box and its frame, moved; box mode goes on with the copy."""
        self.extended(F8)
        scan = DOWN if rows > 0 else UP
        for _ in range(abs(rows)):
            self.extended(scan)
        scan = RIGHT if columns > 0 else LEFT
        for _ in range(abs(columns)):
            self.extended(scan)
        self.extended(F8)
        top, left, bottom, right = self.box
        self.box = (top + rows, left + columns, bottom + rows, right + columns)
        self.row += rows
        self.column += columns

    def grow_box(self, rows, columns):
        """F7: the box and its frame grown down and right; the cursor ends in its first cell."""
        self.extended(F7)
        for _ in range(rows):
            self.extended(DOWN)
        for _ in range(columns):
            self.extended(RIGHT)
        self.extended(F7)
        top, left, bottom, right = self.box
        self.box = (top, left, bottom + rows, right + columns)
        self.row, self.column = top, left

    def pen(self, mode, character=None):
        """Alt-P: paint (P) or draw (D) with a character; 218 and 201 draw self-joining lines."""
        self.alt("P")
        self.byte(ord(mode))
        if mode == "D":
            self.byte(character)
            self.byte(ord("Y"))

    def trail(self, path):
        """Steps in paint and draw mode: U3 R12 draw, u3 r12 move without a trail."""
        top, left, bottom, right = self.bounds()
        for move in path.split():
            direction, count = move[0], int(move[1:] or 1)
            for _ in range(count):
                if direction in ARROWS:
                    scan, rows, columns = ARROWS[direction]
                    self.extended(scan)
                else:
                    digit, rows, columns = PEN_UP[direction]
                    self.byte(ord(digit))
                self.row += rows
                self.column += columns
                assert top <= self.row <= bottom and left <= self.column <= right, (move, self.row,
                                                                                   self.column)

    def pen_to(self, row, column):
        path = []
        if row != self.row:
            path.append(("d" if row > self.row else "u") + str(abs(row - self.row)))
        if column != self.column:
            path.append(("r" if column > self.column else "l") + str(abs(column - self.column)))
        self.trail(" ".join(path))

    def pen_off(self):
        self.alt("P")

    def key_count(self):
        return len(self.keys)


# The screen plan: rows and columns of the windows (frames included).
TITLE = (2, 3, 6, 78)
LEFT_PANEL = (9, 3, 19, 38)
RIGHT_PANEL = (9, 43, 19, 78)
PANEL_SHIFT = RIGHT_PANEL[1] - LEFT_PANEL[1]


def inside(frame):
    top, left, bottom, right = frame
    return (top + 1, left + 1, bottom - 1, right - 1)


# The lettering, three rows high in double lines, as paths from each letter's upper-left cell.
LETTERS = [
    # T: the bar left to right, the stem down from its middle.
    (5, "R4 l2 D2"),
    # E: the top from the right, down the back, the foot, then the middle bar.
    (4, "r3 L3 D2 R3 u1 l3 R2"),
    # S: a snake from the upper right.
    (4, "r3 L3 D1 R3 D1 L3"),
    (4, "r3 L3 D1 R3 D1 L3"),
    (4, "r3 L3 D2 R3 u1 l3 R2"),
    # D: the bowl clockwise from the top serif, then the stem down through it.
    (5, "R4 D2 L4 u2 r1 D2"),
]


def backdrop(j):
    # Alt-J: every blank of the new picture becomes a dotted cell in the backdrop colours.
    j.alt("J")
    j.answer("7")
    j.answer(str(BACKDROP))
    j.byte(32)
    j.byte(13)
    j.byte(0xB0)
    j.byte(13)


def title_window(j):
    j.colours(WINDOW)
    j.frame(*TITLE)
    top, left = inside(TITLE)[:2]
    j.box_on(top, left, inside(TITLE))
    j.clear()
    # The lettering, drawn with self-joining double lines inside the box.
    j.colours(LOGO)
    j.pen("D", DOUBLE_CORNER)
    column = left + 3
    for width, path in LETTERS:
        j.pen_to(top, column)
        j.trail(path)
        column += width + 2
    j.pen_off()
    j.box_off()
    # The tagline, centred in a temporary box beside the lettering.
    j.temporary_box(TITLE[0], column, TITLE[2], TITLE[3] - 1)
    j.colours(TAGLINE)
    lines = ["text-mode picture designer", "80 x 25 cells in 16 colours", "every key kept in a journal"]
    for i, line in enumerate(lines):
        j.write(top + i, j.box[1], line)
        j.alt("K")
    j.box_off()


def panels(j):
    # A small frame made a box and grown to the first panel's size with F7, then cleared.
    j.colours(WINDOW)
    top, left, bottom, right = inside(LEFT_PANEL)
    j.frame(LEFT_PANEL[0], LEFT_PANEL[1], LEFT_PANEL[0] + 2, LEFT_PANEL[1] + 5)
    j.box_on(top, left, (top, left, top, left + 3))
    j.grow_box(bottom - top, right - left - 3)
    assert j.box == inside(LEFT_PANEL)
    j.clear()
    # The second panel is a copy of the first, moved beside it; Alt-B turns its inside black.
    j.copy_box(0, PANEL_SHIFT)
    j.alt("B")
    j.answer(str(WINDOW))
    j.answer(str(COLOUR_PANEL))
    colour_panel(j)
    j.box_off()
    lines_panel(j)
    # The titles, typed over the top edges once no frame needs finding any more.
    j.colours(WINDOW)
    for frame, title in ((LEFT_PANEL, " Lines that join "), (RIGHT_PANEL, " Colours and shades ")):
        j.write(frame[0], frame[1] + (frame[3] - frame[1] + 1 - len(title)) // 2, title)


def lines_panel(j):
    top, left, bottom = inside(LEFT_PANEL)[:3]
    j.box_on(top, left, inside(LEFT_PANEL))
    j.colours(PANEL_TEXT)
    for row, line in ((bottom - 1, "corners, tees and crossings"), (bottom, "join up as the lines go")):
        j.write(row, left, line)
        j.alt("K")
    single, double = left + 2, left + 19
    # The single frame made with Alt-W in the single style, the double one drawn whole with Alt-P.
    j.colours(SINGLE_LINES)
    j.line_style(1)
    j.frame(top + 1, single, top + 5, single + 12)
    j.line_style(2)
    j.colours(DOUBLE_LINES)
    j.pen("D", DOUBLE_CORNER)
    j.pen_to(top + 1, double)
    j.trail("R12 D4 L12 U4")
    j.pen_off()
    # A cross through each, which joins their sides in tees and itself in a crossing.
    for start, corner, attribute in ((single, SINGLE_CORNER, SINGLE_LINES),
                                     (double, DOUBLE_CORNER, DOUBLE_LINES)):
        j.colours(attribute)
        j.pen("D", corner)
        j.pen_to(top + 3, start)
        j.trail("R12")
        j.pen_to(top + 1, start + 6)
        j.trail("D4")
        j.pen_off()


def colour_panel(j):
    panel = j.box
    top, left, bottom, right = panel
    # A tray of single lines for the colour bars, made with Alt-W, which ends box mode.
    j.colours(SHADOW)
    j.line_style(1)
    j.frame(top, left, top + 3, right)
    j.line_style(2)
    # Sixteen foregrounds, two blocks each, laid in draw mode.
    j.go(top + 1, left)
    for colour in range(16):
        j.colours(colour)
        j.pen("D", FULL_BLOCK)
        j.trail("R2")
        j.pen_off()
    # Eight backgrounds, four cells each, painted from the right.
    j.go(top + 2, right)
    for background in range(7, -1, -1):
        j.colours(background * 16 + 15)
        j.pen("P")
        j.trail("L4")
        j.pen_off()
    j.box_on(top + 4, left, panel)
    j.colours(COLOUR_TEXT)
    j.write(top + 4, left, "16 colours on 8 backgrounds")
    j.alt("K")
    # Shades: four bands from a dark background to a bright foreground and back.
    j.write(top + 6, left + 1, "\u2591\u2592\u2593\u2588\u2588\u2593\u2592\u2591" * 4)
    j.go(top + 6, left)
    for attribute in (0x19, 0x3B, 0x4C, 0x6E):
        j.colours(attribute)
        j.pen("P")
        j.trail("R8")
        j.pen_off()
    j.colours(COLOUR_TEXT)
    j.write(top + 8, left, "shades, and text that ")
    j.colours(BLINKING)
    j.type("blinks")
    # The blanks that centring makes take the current colours.
    j.colours(COLOUR_TEXT)
    j.alt("K")


def shadows(j):
    """Dark grey painted over the backdrop below and right of each window."""
    j.colours(SHADOW)
    j.pen("P")
    top, left, bottom, right = TITLE
    j.pen_to(top + 1, right + 1)
    j.trail("R D4 L U4")
    j.pen_to(bottom + 1, right + 1)
    j.trail("L%d" % (right - left - 1))
    for top, left, bottom, right in (LEFT_PANEL, RIGHT_PANEL):
        j.pen_to(bottom + 1, left + 1)
        j.trail("R%d U%d L D%d" % (right - left + 1, bottom - top, bottom - top - 1))
    j.pen_off()


# The buttons along the foot: one made by hand, kept as window 1 and laid four times more.
BUTTONS = ["F1 Help", "F4 Box", "Alt-P Draw", "Alt-S Save", "Alt-X Exit"]
BUTTON_ROW, BUTTON_WIDTH, BUTTON_GAP = 22, 12, 2


def buttons(j):
    step = BUTTON_WIDTH + 1 + BUTTON_GAP
    first = (80 - (len(BUTTONS) * step - BUTTON_GAP)) // 2 + 1
    j.colours(BUTTON)
    j.write(BUTTON_ROW, first, " " * BUTTON_WIDTH)
    j.colours(SHADOW)
    j.type("\u2591")
    j.write(BUTTON_ROW + 1, first + 1, "\u2591" * BUTTON_WIDTH)
    j.temporary_box(BUTTON_ROW - 1, first - 1, BUTTON_ROW + 2, first + BUTTON_WIDTH + 1)
    # Insert mode and the box's right column: the Y answers an overwrite question if there is one
    # and is refused if there is not.
    j.extended(INSERT)
    j.extended(PAGE_UP)
    j.row, j.column = j.box[0], j.box[3]
    j.alt("Q")
    j.answer("1")
    j.byte(ord("y"))
    j.extended(INSERT)
    j.box_off()
    for i in range(1, len(BUTTONS)):
        j.go(BUTTON_ROW, first + i * step)
        j.alt("V")
        j.answer("1")
    for i, label in enumerate(BUTTONS):
        key, word = label.split(" ")
        start = first + i * step + (BUTTON_WIDTH - len(label)) // 2
        j.colours(BUTTON_KEY)
        j.write(BUTTON_ROW, start, key)
        j.colours(BUTTON)
        j.type(" " + word)


def hint(j):
    # Alt-E blanks the last row from its first column; Alt-K centres the line typed there.
    j.colours(WINDOW)
    j.go(25, 1)
    j.alt("E")
    j.type("tessed demo /P replays the making of this picture")
    j.alt("K")


def keys():
    j = Journal()
    backdrop(j)
    title_window(j)
    panels(j)
    shadows(j)
    buttons(j)
    hint(j)
    # Light grey on black again, so the picture file keeps them; save; leave.
    j.colours(COLOUR_TEXT)
    j.go(1, 1)
    j.alt("S")
    j.byte(13)
    j.alt("X")
    j.answer("y")
    return j


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    journal = keys()
    with open(os.path.join(here, "demo.8j"), "wb") as f:
        f.write(b"".join(journal.keys))
    print("%d keys" % journal.key_count())
