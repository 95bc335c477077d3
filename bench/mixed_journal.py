"""A realistic editing run as a journal, of any length: typing with cursor keys and Enter, Alt-C
colours, a frame made a box with F4, typing inside it, Alt-J and Alt-H replacements, Alt-P
painting, F6 moving the box about, then the box off again; Alt-S saves at the end and Alt-X
leaves. One episode returns the cursor, the colours and the box to where they began, so the
journal is that episode repeated.

    journal = mixed_journal(1_000_000)   # bytes of a journal of about a million keys
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures"))
from make_demo_journal import DOWN, F4, HOME, LEFT, RIGHT, UP, Journal  # noqa: E402

F6 = 64
FRAME = (8, 20, 16, 60)
INSIDE = (9, 21, 15, 59)
PLAIN, WINDOW, TEXT, PAINT = 0x07, 0x1F, 0x1E, 0x2F


def preamble(j):
    """A frame in bright white on blue, then the plain colours again."""
    j.colours(WINDOW)
    j.frame(*FRAME)
    j.colours(PLAIN)
    j.go(2, 1)


def episode(j):
    # Typing above the frame, with corrections by cursor key and new lines.
    for text in ("the picture is made of cells", "each one a character", "and a colour"):
        j.type(text + " ")
        j.step(LEFT, 0, -1, 3)
        j.step(RIGHT, 0, 1, 3)
    j.byte(13)
    j.row, j.column = j.row + 1, 1
    j.type("frames join where lines meet")
    j.step(UP, -1, 0)
    j.step(DOWN, 1, 0)
    # The box inside the frame, typed into in colour.
    j.box_on(INSIDE[0], INSIDE[1], INSIDE)
    j.colours(TEXT)
    j.write(INSIDE[0] + 1, INSIDE[1] + 2, "menu Options exit SAVE")
    j.write(INSIDE[0] + 3, INSIDE[1] + 2, "a box holds what is typed")
    # Alt-J: the typed colour becomes another, spaces become dots; Alt-H: a word replaced.
    j.alt("J")
    j.answer(str(TEXT))
    j.answer(str(PAINT))
    j.byte(32)
    j.byte(13)
    j.byte(0xFA)
    j.byte(13)
    j.alt("H")
    j.answer("menu")
    j.answer("MENU")
    # Alt-P: paint a path in the current colours and come back.
    j.colours(PAINT)
    j.pen("P")
    j.trail("R8 D3 L8 U3")
    j.pen_off()
    # F6: the box and its frame moved about and back.
    j.extended(F6)
    for scan, count in ((RIGHT, 4), (DOWN, 2), (LEFT, 6), (UP, 2), (RIGHT, 2)):
        for _ in range(count):
            j.extended(scan)
    j.extended(F6)
    j.box_off()
    # Back to the plain colours and the start of the episode.
    j.colours(PLAIN)
    j.extended(HOME)
    j.row, j.column = 1, 1
    j.go(2, 1)


def mixed_journal(keys):
    """Journal bytes of about keys keys (whole episodes, then the save and the exit)."""
    start = Journal()
    preamble(start)
    one = Journal()
    one.row, one.column, one.attribute = start.row, start.column, start.attribute
    episode(one)
    assert (one.row, one.column, one.attribute, one.box) == (start.row, start.column, PLAIN, None)
    end = Journal()
    end.alt("S")
    end.byte(13)
    end.alt("X")
    end.answer("y")
    repeats = max(1, (keys - start.key_count() - end.key_count()) // one.key_count())
    return b"".join(start.keys) + b"".join(one.keys) * repeats + b"".join(end.keys)


if __name__ == "__main__":
    sys.stdout.buffer.write(mixed_journal(int(sys.argv[1]) if len(sys.argv) > 1 else 10_000))
