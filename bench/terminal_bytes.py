"""Bytes the terminal binding writes to an xterm-256color terminal: per typed character in
steady state, and per change of the whole screen. term_probe runs in a pseudo-terminal; each
key is sent alone and the output counted once the program has gone quiet.

    BUILD_DIR=build /usr/bin/python3 bench/terminal_bytes.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from terminal_harness import PROBE, Terminal  # noqa: E402

TYPED = 400
SCREENS = 20


def bytes_for(terminal, key):
    mark = len(terminal.output)
    terminal.send(key)
    terminal.pump(1.0)
    terminal.drain(0.02)
    return len(terminal.output) - mark


def main():
    terminal = Terminal([PROBE, "pattern"], term="xterm-256color")
    try:
        terminal.wait_for(lambda: terminal.row(0).startswith(" "), what="the pattern")
        terminal.drain(0.15)
        start = len(terminal.output)
        keys = b"abcdegjklmoprstuvwxy"
        coloured = [bytes_for(terminal, keys[i % 20:i % 20 + 1]) for i in range(TYPED)]
        bytes_for(terminal, b"\x01")
        plain = [bytes_for(terminal, keys[i % 20:i % 20 + 1]) for i in range(TYPED)]
        screens = [bytes_for(terminal, b"\x06") for _ in range(SCREENS)]
        terminal.send(b"\x11")
        terminal.finish()
    finally:
        terminal.close()
    print("picture at start:                 %6d bytes" % start)
    for name, typed in (("yellow on blue", coloured), ("light grey on black", plain)):
        # The first character of a run also moves the cursor there.
        steady = typed[1:]
        print("typed character, %-20s %6.1f bytes (max %d, over %d keys, wraps included)"
              % (name + ":", sum(steady) / len(steady), max(steady), len(steady)))
    print("whole screen changed:             %6.0f bytes (min %d, max %d, over %d changes)"
          % (sum(screens) / len(screens), min(screens), max(screens), len(screens)))

if __name__ == "__main__":
    main()
