"""Every benchmark beside its floor, in one table: what the programs cost against the least the
same work could cost.

  quiet playback          /N of typed and cursor keys  against reading the journal's bytes
  /N in a terminal        tessed NAME /N in a pseudo-terminal  against the same without one
  bytes per key           a typing run in an xterm-256color terminal of 80x25, and of 100x30
                          with the status line  against one byte
  Alt-C in playback       a journal of Alt-C commands  against one of typed keys, per byte
  vestroke                converting a picture  against cat of the same file
  art import and export   vestroke --import of ANSI art, --xbin and --bin of a picture  against
                          cat of the same file
  start-up                tessed to the end of a one-key quiet playback  against /bin/true
  films                   --replay-to .cast and .ans  against /N of the same journal; .gif
                          against libansilove drawing its frames as PNG images (processor
                          time); the demo's GIF's size against 1 MB
  undo and redo           at the end of a 1M-key editing run, and over its last 100 steps,
                          against their time limits; the undo history's memory against its limit

    BUILD_DIR=build /usr/bin/python3 bench/against_floors.py [--quick]

The build must have the benchmarks (-DTESSED_BENCHMARKS=ON) and be optimised (Release or
RelWithDebInfo). --quick skips the 10M-key runs.
"""
import json
import os
import pty
import random
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from terminal_harness import Terminal, set_size  # noqa: E402

BUILD_DIR = os.path.abspath(os.environ.get("BUILD_DIR", "build"))
TESSED = os.path.join(BUILD_DIR, "programs", "tessed")
VESTROKE = os.path.join(BUILD_DIR, "programs", "vestroke")
JOURNAL_REPLAY = os.path.join(BUILD_DIR, "bench", "journal_replay")
REPLAY_FILMS = os.path.join(BUILD_DIR, "bench", "replay_films")
SOURCE_DIR = os.path.join(HERE, "..")
UNDO_REDO = os.path.join(BUILD_DIR, "bench", "undo_redo")

BLANK_PICTURE = b" \x07" * 2000 + b"\x07\x00\x00"
UP, DOWN, LEFT, RIGHT = b"\x1b[A", b"\x1b[B", b"\x1b[D", b"\x1b[C"
WORDS = ("the picture is made of cells each one a character of the code page and a colour "
         "frames join by themselves where lines meet and a box holds what is typed inside it "
         "while the journal keeps every key so that the whole run can be watched again").split()


def best_of(runs, measure):
    return min(measure() for _ in range(runs))


def typed_journal(keys):
    """Journal bytes of typed words, Enter and cursor keys: keys keys in all."""
    moves = [72, 80, 75, 77, 77, 75, 71, 79]
    words = [b"menu ", b"Options ", b"exit ", b"SAVE  ", b"frame: "]
    chunk = bytearray()
    count = 0
    for i in range(33):
        chunk += words[i % 5]
        count += len(words[i % 5])
        if i % 3 == 0:
            chunk += bytes([0, moves[i % 8]])
            count += 1
        if i % 11 == 10:
            chunk += b"\r"
            count += 1
    # Whole chunks, then typed letters to the exact count.
    out = bytes(chunk) * (keys // count)
    return out + b"x" * (keys - keys // count * count)


def make_picture_folder(journal):
    folder = tempfile.mkdtemp(prefix="tessed-floors-")
    for name in ("bench.8d", "bench.8db"):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(BLANK_PICTURE)
    with open(os.path.join(folder, "bench.8j"), "wb") as f:
        f.write(journal)
    return folder


def replay_without_terminal(folder):
    start = time.perf_counter()
    subprocess.run([TESSED, "bench", "/N"], cwd=folder, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def replay_in_terminal(folder):
    """/N in an 80x25 pseudo-terminal, its output read as fast as it comes."""
    master, slave = pty.openpty()
    set_size(slave, 25, 80)
    env = dict(os.environ, TERM="xterm-256color")
    start = time.perf_counter()
    process = subprocess.Popen([TESSED, "bench", "/N"], cwd=folder, stdin=slave,
                               stdout=slave, stderr=slave, env=env, start_new_session=True)
    os.close(slave)
    while True:
        ready, _, _ = select.select([master], [], [], 0.05)
        if ready:
            try:
                os.read(master, 65536)
            except OSError:
                break
        elif process.poll() is not None:
            break
    process.wait()
    elapsed = time.perf_counter() - start
    os.close(master)
    if process.returncode != 0:
        raise RuntimeError("the playback in a terminal ended with %d" % process.returncode)
    return elapsed


def terminal_rows(sizes):
    rows = []
    for keys in sizes:
        folder = make_picture_folder(typed_journal(keys))
        try:
            runs = 3 if keys <= 1_000_000 else 2
            alone = best_of(runs, lambda: replay_without_terminal(folder))
            shown = best_of(runs, lambda: replay_in_terminal(folder))
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        label = "%dM" % (keys // 1_000_000)
        rows.append(("/N in a terminal, %s keys" % label, shown, "s", "/N without one", alone, "s", 1.5))
    return rows


def journal_replay_rows():
    result = subprocess.run([JOURNAL_REPLAY, "--benchmark_format=json", "--benchmark_repetitions=3",
                             "--benchmark_report_aggregates_only=true",
                             "--benchmark_filter=ReplayTypingAndCursorKeys|ReplayColourCommands|ReadJournal"],
                            capture_output=True, text=True, check=True)
    times = {}
    per_byte = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        name = run["run_name"].split("/")[0]
        times[name] = run["real_time"] / 1000.0
        if "ns/byte" in run:
            per_byte[name] = run["ns/byte"] * 1e9
    return [
        ("quiet playback, 1M keys", times["BM_ReplayTypingAndCursorKeys"], "s", "reading the journal",
         times["BM_ReadJournalBytes"], "s", None),
        ("Alt-C in quiet playback", per_byte["BM_ReplayColourCommands"], "ns/B", "typed keys",
         per_byte["BM_ReplayTypingAndCursorKeys"], "ns/B", 5.0),
    ]


def film_rows():
    result = subprocess.run([REPLAY_FILMS, "--benchmark_format=json", "--benchmark_repetitions=3",
                             "--benchmark_report_aggregates_only=true"],
                            capture_output=True, text=True, check=True)
    # Processor time: a film is written whole and synced to the disk at its end, whose wait
    # depends on the disk and the machine's load, not on the work.
    times = {}
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            times[run["run_name"].split("/")[0][3:]] = run["cpu_time"]
    folder = tempfile.mkdtemp(prefix="tessed-films-")
    try:
        for extension in (".8d", ".8db", ".8j"):
            shutil.copy(os.path.join(SOURCE_DIR, "pictures", "demo" + extension), folder)
        subprocess.run([TESSED, "--replay-to", "demo.gif", "demo"], cwd=folder, stdin=subprocess.DEVNULL,
                       capture_output=True, check=True)
        gif_size = os.path.getsize(os.path.join(folder, "demo.gif"))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    rows = []
    for journal, label in (("Demo", "the demo"), ("Typed", "100k typed keys")):
        for form, extension in (("Cast", ".cast"), ("Ansimation", ".ans")):
            rows.append(("%s of %s (CPU)" % (extension, label), times[form + journal],
                         "ms", "/N of it", times["QuietReplay" + journal], "ms", 3.0))
    rows.append((".gif of the demo (CPU)", times["GifDemo"], "ms", "its frames as PNGs", times["GifFramesAsPngs"],
                 "ms", 2.0))
    rows.append(("size of the demo's .gif", gif_size / 1024, "KiB", "1 MiB", 1024.0, "KiB", 1.0))
    return rows


def undo_redo_rows():
    """Undo and redo at the end of a million keys: straight after the typing (the disk may still
    be writing the journal's last page, which the first cut waits for) and once it has settled,
    as after a person's typing."""
    result = subprocess.run([UNDO_REDO, "--benchmark_format=json"], capture_output=True, text=True, check=True)
    runs = {run["run_name"].split("/")[0]: run for run in json.loads(result.stdout)["benchmarks"]}
    straight = runs["BM_UndoRedoAtTheEndOfAMillionKeys"]
    settled = runs["BM_UndoRedoAtTheEndOfAMillionKeysSettled"]
    last_100 = max(settled["last_100_undo_max_ms"], settled["last_100_redo_max_ms"])
    return [
        ("undo at the end of 1M keys", settled["first_undo_ms"], "ms", "limit", 10.0, "ms", 1.0),
        ("redo at the end of 1M keys", settled["first_redo_ms"], "ms", "limit", 10.0, "ms", 1.0),
        ("undo/redo, last 100 steps", last_100, "ms", "limit", 1.0, "ms", 1.0),
        ("undo right after 1M keys in 2 s", straight["first_undo_ms"], "ms", "limit", 10.0, "ms", None),
        ("undo history's memory, any length", settled["history_record_MB"], "MB", "limit", 16.0, "MB", 1.0),
        ("extra memory after 1M keys", straight["extra_MB"], "MB", "limit", 16.0, "MB", 1.0),
    ]


def typing_run():
    """Keys of someone writing: words and spaces across the row ends, corrections with
    Backspace, a few cursor keys, a new line now and then."""
    chooser = random.Random(25)
    keys = []
    for i in range(120):
        word = chooser.choice(WORDS)
        keys += [bytes([c]) for c in word.encode()]
        if i % 17 == 5:
            keys += [b"\x7f", b"\x7f"] + [bytes([c]) for c in word[-2:].encode()]
        if i % 23 == 11:
            keys += [UP, RIGHT, RIGHT, DOWN, LEFT, LEFT]
        keys.append(b"\r" if i % 40 == 39 else b" ")
    return keys


def typing_bytes_row(rows=25, columns=80, goal=1.25):
    folder = tempfile.mkdtemp(prefix="tessed-typing-")
    terminal = Terminal([TESSED, "typing"], rows=rows, columns=columns, cwd=folder, term="xterm-256color")
    try:
        terminal.wait_for(lambda: os.path.exists(os.path.join(folder, "typing.8db")), timeout=10.0,
                          what="the start-up")
        terminal.drain(0.3)
        # Typing starts on row 3, clear of the picture's first rows.
        for key in (DOWN, DOWN):
            terminal.send(key)
            terminal.pump(1.0)
            terminal.drain(0.02)
        keys = typing_run()
        mark = len(terminal.output)
        for key in keys:
            terminal.send(key)
            terminal.pump(1.0)
            terminal.drain(0.01)
        sent = len(terminal.output) - mark
    finally:
        terminal.close()
        shutil.rmtree(folder, ignore_errors=True)
    return [("bytes per key, %dx%d, %d keys" % (columns, rows, len(keys)), sent / len(keys), "B", "one byte", 1.0,
             "B", goal)]


def per_process_us(command, runs):
    """Microseconds per run of command, in a shell loop, with output to /dev/null."""
    script = 'for ((i = 0; i < %d; i++)); do "$@" > /dev/null 2>&1 < /dev/null; done' % runs
    start = time.perf_counter()
    subprocess.run(["bash", "-c", script, "loop"] + command, check=True, start_new_session=True)
    return (time.perf_counter() - start) / runs * 1e6


def process_rows():
    folder = make_picture_folder(b"a")
    picture = os.path.join(folder, "sample.8d")
    chooser = random.Random(8)
    cells = bytearray()
    attribute = 0
    for i in range(2000):
        if i % 7 == 0:
            attribute = chooser.randrange(256)
        cells += bytes((i % 256, attribute))
    with open(picture, "wb") as f:
        f.write(bytes(cells) + b"\x07\x00\x00")
    runs = 300
    # Without a controlling terminal (a new session) the converter's banner goes nowhere.
    try:
        os.chdir(folder)
        vestroke = best_of(5, lambda: per_process_us([VESTROKE, picture], runs))
        cat = best_of(5, lambda: per_process_us(["cat", picture], runs))
        startup = best_of(5, lambda: per_process_us([TESSED, "bench", "/N"], runs))
        true = best_of(5, lambda: per_process_us(["/bin/true"], runs))
    finally:
        os.chdir(HERE)
        shutil.rmtree(folder, ignore_errors=True)
    return [
        ("vestroke, one picture", vestroke, "us", "cat", cat, "us", 1.5),
        ("start-up to a quiet end", startup, "us", "/bin/true", true, "us", None),
    ]


def art_rows():
    """Importing ANSI art (the DOS stream of a picture with a SAUCE record) and exporting a
    picture as XBin and BIN, each against cat of its input file."""
    folder = make_picture_folder(b"a")
    picture = os.path.join(folder, "sample.8d")
    art = os.path.join(folder, "sample.ans")
    chooser = random.Random(8)
    cells = bytearray()
    attribute = 0
    for i in range(2000):
        if i % 7 == 0:
            attribute = chooser.randrange(256)
        cells += bytes((i % 256, attribute))
    with open(picture, "wb") as f:
        f.write(bytes(cells) + b"\x07\x00\x00")
    with open(art, "wb") as f:
        f.write(subprocess.run([VESTROKE, "--sauce", picture], check=True, capture_output=True,
                               start_new_session=True).stdout)
    runs = 300
    try:
        os.chdir(folder)
        rows = []
        for name, command, source in (("vestroke --import of ANSI art", [VESTROKE, "--import", art], art),
                                      ("vestroke --xbin, one picture", [VESTROKE, "--xbin", picture], picture),
                                      ("vestroke --bin, one picture", [VESTROKE, "--bin", picture], picture)):
            figure = best_of(5, lambda: per_process_us(command, runs))
            cat = best_of(5, lambda: per_process_us(["cat", source], runs))
            rows.append((name, figure, "us", "cat", cat, "us", 2.0))
    finally:
        os.chdir(HERE)
        shutil.rmtree(folder, ignore_errors=True)
    return rows


def show(value, unit):
    if unit == "s":
        return "%.3f s" % value
    if unit == "B":
        return "%.2f B" % value
    if unit == "ns/B":
        return "%.1f ns/B" % value
    if unit == "ms":
        return "%.2f ms" % value
    if unit == "KiB":
        return "%.1f KiB" % value
    if unit == "MB":
        return "%.1f MB" % value
    return "%.0f us" % value


def main():
    for program in (TESSED, VESTROKE, JOURNAL_REPLAY, REPLAY_FILMS, UNDO_REDO):
        if not os.path.exists(program):
            sys.exit("not built: %s (configure with -DTESSED_BENCHMARKS=ON)" % os.path.basename(program))
    quick = "--quick" in sys.argv[1:]
    rows = []
    rows += journal_replay_rows()
    rows += film_rows()
    rows += undo_redo_rows()
    rows += terminal_rows([1_000_000] if quick else [1_000_000, 10_000_000])
    rows += typing_bytes_row()
    rows += typing_bytes_row(30, 100, 12.0)
    rows += process_rows()
    rows += art_rows()
    print("%-38s %12s   %-20s %12s %7s  %s" % ("measure", "figure", "floor", "", "ratio", "goal"))
    for name, figure, unit, floor_name, floor, floor_unit, goal in rows:
        ratio = figure / floor
        verdict = "" if goal is None else ("<= %.2f %s" % (goal, "met" if ratio <= goal else "NOT MET"))
        print("%-38s %12s   %-20s %12s %7.2f  %s" % (name, show(figure, unit), floor_name,
                                                     show(floor, floor_unit), ratio, verdict))


if __name__ == "__main__":
    main()
