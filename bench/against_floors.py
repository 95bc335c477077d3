"""Every benchmark beside its floor, in one table: what the programs cost against the least the
same work could cost.

Each row is a pair of commands, the measured one and its floor, run alternately (one of each
not counted first), 5 times each; the table shows both medians, their ratio and the ratio of
every pair, so that a comparison holds while the machine's speed drifts. Times are the CPU
time of the command and all it runs (user and system), which a shared machine disturbs far
less than the time on the wall.

    BUILD_DIR=build /usr/bin/python3 bench/against_floors.py [--quick] [--only TEXT] [--keep FILE]

The build must have the benchmarks (-DTESSED_BENCHMARKS=ON) and be optimised (Release or
RelWithDebInfo). --quick leaves out the 10M-key rows. --only runs the rows whose name holds
TEXT. --keep writes the SHA-256 of every file the measured commands make (the pictures the
journals replay to, the converted pictures) to FILE, so that two builds can be shown to make the
same bytes. PROGRAMS_DIR takes tessed and vestroke from elsewhere (an older build) while the
floors come from BUILD_DIR.

A new row is a function that returns Row objects, added to ROW_MAKERS: its two Measures (a label
and what runs, from a prepared folder), its unit and its goal.
"""
import hashlib
import json
import os
import pty
import random
import select
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, HERE)
from mixed_journal import mixed_journal  # noqa: E402
from terminal_harness import Terminal, set_size  # noqa: E402

BUILD_DIR = os.path.abspath(os.environ.get("BUILD_DIR", "build"))
PROGRAMS_DIR = os.path.abspath(os.environ.get("PROGRAMS_DIR", os.path.join(BUILD_DIR, "programs")))
TESSED = os.path.join(PROGRAMS_DIR, "tessed")
VESTROKE = os.path.join(PROGRAMS_DIR, "vestroke")
PLAYBACK_FLOOR = os.path.join(BUILD_DIR, "bench", "playback_floor")
ANSILOVE = shutil.which("ansilove")
REPLAY_FILMS = os.path.join(BUILD_DIR, "bench", "replay_films")
UNDO_REDO = os.path.join(BUILD_DIR, "bench", "undo_redo")
SOURCE_DIR = os.path.join(HERE, "..")

RUNS = 5
BLANK_PICTURE = b" \x07" * 2000 + b"\x07\x00\x00"
UP, DOWN, LEFT, RIGHT = b"\x1b[A", b"\x1b[B", b"\x1b[D", b"\x1b[C"
WORDS = ("the picture is made of cells each one a character of the code page and a colour "
         "frames join by themselves where lines meet and a box holds what is typed inside it "
         "while the journal keeps every key so that the whole run can be watched again").split()
ARCHIVE_PICTURES = 10_000
PNG_PICTURES = 300


class Measure:
    """One side of a row: label, and run(folder) giving the figure of one run."""

    def __init__(self, label, run):
        self.label = label
        self.run = run


class Row:
    """A measured command and its floor. unit: "s" (CPU seconds), "ns/B", "B" or "KiB". scale turns a
    run's figure into the unit shown (1e9 / bytes for ns/B). prepare(folder) lays out the files
    both sides need; outputs(folder) names the files the measured side made. runs: 1 for a
    figure that does not vary (bytes written). in_memory: the folder is in memory (/dev/shm)
    where the machine has one, so that the disk's own cost of making files stays out."""

    def __init__(self, name, measured, floor, unit, goal, prepare=None, outputs=None, scale=(1.0, 1.0),
                 runs=RUNS, in_memory=False):
        self.name = name
        self.in_memory = in_memory
        self.measured = measured
        self.floor = floor
        self.unit = unit
        self.goal = goal
        self.prepare = prepare
        self.outputs = outputs
        self.scale = scale
        self.runs = runs


# Running commands and taking their CPU time.

def cpu_of(args, cwd=None, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=None):
    """CPU seconds (user and system) of a command and all it waited for; it must succeed."""
    process = subprocess.Popen(args, cwd=cwd, stdin=stdin, stdout=stdout, stderr=subprocess.DEVNULL,
                               env=env, start_new_session=True)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError("%s ended with %d" % (" ".join(args[:3]), process.returncode))
    return usage.ru_utime + usage.ru_stime


def shell_cpu(script, cwd, *arguments):
    return cpu_of(["bash", "-c", script, "bench"] + list(arguments), cwd=cwd)


def in_terminal_cpu(args, cwd, rows=25, columns=80, answer=None):
    """CPU seconds of a command in a pseudo-terminal of rows x columns whose output is read as
    fast as it comes. answer: (text, key): the key is typed once text has been shown."""
    master, slave = pty.openpty()
    set_size(slave, rows, columns)
    env = dict(os.environ, TERM="xterm-256color")
    process = subprocess.Popen(args, cwd=cwd, stdin=slave, stdout=slave, stderr=slave, env=env,
                               start_new_session=True)
    os.close(slave)
    seen = b""
    usage = None
    status = 0
    while usage is None:
        ready, _, _ = select.select([master], [], [], 0.05)
        if ready:
            try:
                data = os.read(master, 65536)
            except OSError:
                data = b""
            if answer and data:
                seen = seen[-len(answer[0]):] + data
                if answer[0] in seen:
                    os.write(master, answer[1])
                    answer = None
        pid, status, rusage = os.wait4(process.pid, os.WNOHANG)
        if pid:
            usage = rusage
    os.close(master)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise RuntimeError("%s in a terminal ended with %d" % (args[0], process.returncode))
    return usage.ru_utime + usage.ru_stime


# The files the rows work on.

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


def colour_journal(length):
    """Alt-C commands, each setting an attribute, of about length bytes."""
    commands = (b"\x00\x2eA30\r", b"\x00\x2eA7\r")
    out = bytearray()
    while len(out) < length:
        out += commands[len(out) // 7 % 2]
    return bytes(out)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def picture_folder(journal):
    """prepare(folder): the blank picture bench.8d, its starting picture and the journal."""
    def prepare(folder):
        for name in ("bench.8d", "bench.8db"):
            write(os.path.join(folder, name), BLANK_PICTURE)
        write(os.path.join(folder, "bench.8j"), journal())
    return prepare


def sample_picture(seed):
    """Every character, a new attribute every seven cells, then the three colour bytes."""
    chooser = random.Random(seed)
    cells = bytearray()
    attribute = 0
    for i in range(2000):
        if i % 7 == 0:
            attribute = chooser.randrange(256)
        cells += bytes(((i + seed) % 256, attribute))
    return bytes(cells) + b"\x07\x00\x00"


def archive(count):
    """prepare(folder): count pictures in folder/in (fifty different ones over and over) and an
    empty folder/out."""
    def prepare(folder):
        pictures = [sample_picture(seed) for seed in range(50)]
        os.mkdir(os.path.join(folder, "in"))
        os.mkdir(os.path.join(folder, "out"))
        for i in range(count):
            write(os.path.join(folder, "in", "picture%05d.8d" % i), pictures[i % 50])
            # The same cells for the ansilove program, which reads them as a binary picture.
            if count <= PNG_PICTURES:
                write(os.path.join(folder, "in", "picture%05d.bin" % i), pictures[i % 50][:4000])
    return prepare


def pictures_in(folder, extension):
    names = sorted(n for n in os.listdir(os.path.join(folder, "in")) if n.endswith(extension))
    return [os.path.join("in", n) for n in names]


def folder_outputs(folder):
    return [os.path.join("out", n) for n in sorted(os.listdir(os.path.join(folder, "out")))]


def picture_output(folder):
    return ["bench.8d"]


# The rows.

def replay(folder):
    return cpu_of([TESSED, "bench", "/N"], cwd=folder)


def replay_floor(folder):
    return cpu_of([PLAYBACK_FLOOR, "bench.8j"], cwd=folder)


def quiet_playback_rows(quick):
    rows = []
    sizes = [("typing", typed_journal, 1_000_000, None), ("mixed", mixed_journal, 1_000_000, 15.0)]
    if not quick:
        sizes.append(("mixed", mixed_journal, 10_000_000, 15.0))
    for kind, journal, keys, goal in sizes:
        rows.append(Row("quiet playback, %s, %dM keys" % (kind, keys // 1_000_000),
                        Measure("tessed /N", replay), Measure("floor", replay_floor), "s", goal,
                        prepare=picture_folder(lambda journal=journal, keys=keys: journal(keys)),
                        outputs=picture_output))
    # The same bytes per byte: Alt-C commands against typed keys.
    length = len(typed_journal(1_000_000))
    colours = colour_journal(length)
    typed = typed_journal(1_000_000)

    def prepare(folder):
        picture_folder(lambda: colours)(folder)
        os.mkdir(os.path.join(folder, "typed"))
        picture_folder(lambda: typed)(os.path.join(folder, "typed"))

    rows.append(Row("Alt-C in quiet playback", Measure("Alt-C /N", replay),
                    Measure("typed keys /N", lambda folder: replay(os.path.join(folder, "typed"))),
                    "ns/B", 5.0, prepare=prepare, outputs=picture_output,
                    scale=(1e9 / len(colours), 1e9 / len(typed))))
    return rows


def terminal_rows(quick):
    rows = []
    for keys in [1_000_000] if quick else [1_000_000, 10_000_000]:
        rows.append(Row("/N in a terminal, %dM keys" % (keys // 1_000_000),
                        Measure("in a terminal", lambda f: in_terminal_cpu([TESSED, "bench", "/N"], f)),
                        Measure("/N without one", replay), "s", 1.5,
                        prepare=picture_folder(lambda keys=keys: typed_journal(keys)), outputs=picture_output))
    # Typed keys: the box modes of the mixed journal play their tunes in a watched playback,
    # which take the time they sound. The playback ends at the journal's end prompt.
    end_prompt = (b"END OF MAIN DISPLAY", b"q")
    rows.append(Row("/P --speed 0 in a terminal, 1M keys",
                    Measure("/P --speed 0",
                            lambda f: in_terminal_cpu([TESSED, "--speed", "0", "bench", "/P"], f,
                                                      answer=end_prompt)),
                    Measure("/N in a terminal", lambda f: in_terminal_cpu([TESSED, "bench", "/N"], f)), "s",
                    1.2, prepare=picture_folder(lambda: typed_journal(1_000_000)), outputs=picture_output))
    return rows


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


def bytes_per_key(rows, columns):
    def run(folder):
        # A folder of its own for each run: a journal left by the one before would be offered
        # for recovery, and the keys typed would answer that question.
        folder = tempfile.mkdtemp(dir=folder)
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
            return (len(terminal.output) - mark) / len(keys)
        finally:
            terminal.close()
    return run


def bytes_rows(quick):
    return [Row("bytes per key, typing at %dx%d" % (columns, rows), Measure("typing run", bytes_per_key(rows, columns)),
                Measure("one byte", lambda folder: 1.0), "B", goal, runs=1)
            for rows, columns, goal in ((25, 80, 1.25), (30, 100, 12.0))]


def process_loop(command, runs=300):
    """The CPU time per run of command, in a shell loop, output to /dev/null."""
    script = 'for ((i = 0; i < %d; i++)); do "$@" > /dev/null 2>&1 < /dev/null; done' % runs
    return lambda folder: shell_cpu(script, folder, *command(folder)) / runs


def process_rows(quick):
    def prepare(folder):
        write(os.path.join(folder, "sample.8d"), sample_picture(8))
        picture_folder(lambda: b"a")(folder)
    return [
        Row("vestroke, one picture", Measure("vestroke", process_loop(lambda f: [VESTROKE, "sample.8d"])),
            Measure("cat", process_loop(lambda f: ["cat", "sample.8d"])), "s", 1.5, prepare=prepare),
        Row("start-up to a quiet end", Measure("tessed /N", process_loop(lambda f: [TESSED, "bench", "/N"])),
            Measure("/bin/true", process_loop(lambda f: ["/bin/true"])), "s", None, prepare=prepare),
    ]


def batch_converts(option, extension):
    """vestroke [option] --out-dir out over every picture in in/; where the program has no
    --out-dir (an older build), one process per picture into the same files."""
    def run(folder):
        pictures = pictures_in(folder, ".8d")
        options = [option] if option else []
        if has_out_dir():
            return cpu_of([VESTROKE] + options + ["--out-dir", "out"] + pictures, cwd=folder)
        script = ('for f in "${@:2}"; do n=${f##*/}; "$1" %s "$f" > "out/${n%%.*}%s"; done'
                  % (" ".join(options), extension))
        return shell_cpu(script, folder, VESTROKE, *pictures)
    return run


def cat_all(folder):
    return cpu_of(["cat"] + pictures_in(folder, ".8d"), cwd=folder)


def ansilove_each(folder):
    script = 'for f in "$@"; do n=${f##*/}; ansilove -q -c 80 -b 8 "$f" -o "out/${n%.*}.ansilove.png"; done'
    return shell_cpu(script, folder, *pictures_in(folder, ".bin"))


def has_out_dir():
    result = subprocess.run([VESTROKE, "--help"], capture_output=True, text=True)
    return "--out-dir" in result.stdout


def copy_all(folder):
    return shell_cpu('cp "$@" out/', folder, *pictures_in(folder, ".8d"))


def batch_rows(quick):
    # In memory the pair shows what the programs cost; on disk, making 10,000 files costs the
    # file system several times what reading them does, which cp of the same files shows.
    rows = [Row("vestroke %s--out-dir, %d in memory" % (option + " " if option else "", ARCHIVE_PICTURES),
                Measure("one vestroke", batch_converts(option, extension)), Measure("one cat", cat_all), "s", 3.0,
                prepare=archive(ARCHIVE_PICTURES), outputs=folder_outputs, in_memory=True)
            for option, extension in ((None, ".ans"), ("--utf8", ".txt"))]
    rows.append(Row("vestroke --out-dir, %d on disk" % ARCHIVE_PICTURES,
                    Measure("one vestroke", batch_converts(None, ".ans")), Measure("cp into a folder", copy_all),
                    "s", None, prepare=archive(ARCHIVE_PICTURES)))
    if ANSILOVE:
        rows.append(Row("vestroke --png --out-dir, %d pictures" % PNG_PICTURES,
                        Measure("one vestroke", batch_converts("--png", ".png")),
                        Measure("ansilove per file", ansilove_each), "s", 0.5, prepare=archive(PNG_PICTURES),
                        outputs=lambda folder: [p for p in folder_outputs(folder) if ".ansilove." not in p]))
    return rows


def art_prepare(folder):
    """sample.8d, and sample.ans: its DOS stream with a SAUCE record, as ANSI art to import."""
    picture = os.path.join(folder, "sample.8d")
    write(picture, sample_picture(8))
    art = subprocess.run([VESTROKE, "--sauce", picture], check=True, capture_output=True, start_new_session=True)
    write(os.path.join(folder, "sample.ans"), art.stdout)


def art_rows(quick):
    """Importing ANSI art and exporting a picture as XBin and BIN, each against cat of its input."""
    return [Row(name, Measure("vestroke", process_loop(lambda f, command=command: [VESTROKE] + command)),
                Measure("cat", process_loop(lambda f, source=source: ["cat", source])), "s", 2.0,
                prepare=art_prepare)
            for name, command, source in (("vestroke --import of ANSI art", ["--import", "sample.ans"], "sample.ans"),
                                          ("vestroke --xbin, one picture", ["--xbin", "sample.8d"], "sample.8d"),
                                          ("vestroke --bin, one picture", ["--bin", "sample.8d"], "sample.8d"))]


def film_benchmark(name):
    """run(folder): the processor time of one film benchmark's run, as the benchmark counts it (a
    film is written whole and synced to the disk at its end, whose wait depends on the disk and
    the machine's load, not on the work)."""
    def run(folder):
        result = subprocess.run([REPLAY_FILMS, "--benchmark_format=json", "--benchmark_filter=^BM_%s(/|$)" % name],
                                capture_output=True, text=True, check=True)
        measured = json.loads(result.stdout)["benchmarks"][0]
        return measured["cpu_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[measured["time_unit"]]
    return run


def demo_folder(folder):
    for extension in (".8d", ".8db", ".8j"):
        shutil.copy(os.path.join(SOURCE_DIR, "pictures", "demo" + extension), folder)


def demo_gif_kib(folder):
    subprocess.run([TESSED, "--replay-to", "demo.gif", "demo"], cwd=folder, stdin=subprocess.DEVNULL,
                   capture_output=True, check=True)
    return os.path.getsize(os.path.join(folder, "demo.gif")) / 1024


def film_rows(quick):
    rows = [Row("%s of %s (CPU)" % (extension, label), Measure(extension, film_benchmark(form + journal)),
                Measure("/N of it", film_benchmark("QuietReplay" + journal)), "s", 3.0)
            for journal, label in (("Demo", "the demo"), ("Typed", "100k typed keys"))
            for form, extension in (("Cast", ".cast"), ("Ansimation", ".ans"))]
    rows.append(Row(".gif of the demo (CPU)", Measure(".gif", film_benchmark("GifDemo")),
                    Measure("its frames as PNGs", film_benchmark("GifFramesAsPngs")), "s", 2.0))
    rows.append(Row("size of the demo's .gif", Measure("the demo's .gif", demo_gif_kib),
                    Measure("1 MiB", lambda folder: 1024.0), "KiB", 1.0, prepare=demo_folder,
                    outputs=lambda folder: ["demo.gif"], runs=1))
    return rows


def undo_redo_rows(quick):
    """Undo and redo at the end of a million keys against their limits: straight after the typing
    (the disk may still be writing the journal's last page, which the first cut waits for) and
    once it has settled, as after a person's typing. One run of the benchmark gives every figure."""
    figures = {}

    def figure(benchmark, counter):
        def run(folder):
            if not figures:
                result = subprocess.run([UNDO_REDO, "--benchmark_format=json"], capture_output=True, text=True,
                                        check=True)
                figures.update({r["run_name"].split("/")[0]: r for r in json.loads(result.stdout)["benchmarks"]})
            measured = figures["BM_UndoRedoAtTheEndOfAMillionKeys" + benchmark]
            if counter == "last_100":
                return max(measured["last_100_undo_max_ms"], measured["last_100_redo_max_ms"])
            return measured[counter]
        return run

    def limit(value):
        return lambda folder: value

    return [Row(name, Measure(label, figure(benchmark, counter)), Measure("limit", limit(bound)), unit, goal, runs=1)
            for name, label, benchmark, counter, bound, unit, goal in (
                ("undo at the end of 1M keys", "undo", "Settled", "first_undo_ms", 10.0, "ms", 1.0),
                ("redo at the end of 1M keys", "redo", "Settled", "first_redo_ms", 10.0, "ms", 1.0),
                ("undo/redo, last 100 steps", "slowest", "Settled", "last_100", 1.0, "ms", 1.0),
                ("undo right after 1M keys in 2 s", "undo", "", "first_undo_ms", 10.0, "ms", None),
                ("undo history's memory, any length", "record", "Settled", "history_record_MB", 16.0, "MB", 1.0),
                ("extra memory after 1M keys", "resident growth", "", "extra_MB", 16.0, "MB", 1.0))]


ROW_MAKERS = [quiet_playback_rows, terminal_rows, bytes_rows, process_rows, batch_rows, art_rows, film_rows,
              undo_redo_rows]


# The table.

def measure_row(row, keep):
    memory = "/dev/shm" if row.in_memory and os.path.isdir("/dev/shm") else None
    folder = tempfile.mkdtemp(prefix="tessed-floors-", dir=memory)
    try:
        if row.prepare:
            row.prepare(folder)
        figures, floors = [], []
        row.measured.run(folder)
        row.floor.run(folder)
        for _ in range(row.runs):
            figures.append(row.measured.run(folder) * row.scale[0])
            floors.append(row.floor.run(folder) * row.scale[1])
        if keep and row.outputs:
            for path in row.outputs(folder):
                with open(os.path.join(folder, path), "rb") as f:
                    keep.write("%s  %s  %s\n" % (hashlib.sha256(f.read()).hexdigest(), row.name, path))
        return figures, floors
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def show(value, unit):
    if unit == "s":
        if value < 0.001:
            return "%.0f us" % (value * 1e6)
        return "%.1f ms" % (value * 1e3) if value < 1 else "%.3f s" % value
    if unit == "B":
        return "%.2f B" % value
    return "%.1f %s" % (value, unit)


def main():
    arguments = sys.argv[1:]
    quick = "--quick" in arguments
    only = arguments[arguments.index("--only") + 1] if "--only" in arguments else ""
    keep = open(arguments[arguments.index("--keep") + 1], "w") if "--keep" in arguments else None
    for program in (TESSED, VESTROKE, PLAYBACK_FLOOR, REPLAY_FILMS, UNDO_REDO):
        if not os.path.exists(program):
            sys.exit("not built: %s (configure with -DTESSED_BENCHMARKS=ON)" % program)
    print("%-40s %11s %-18s %11s %-18s %6s  %-16s %s" % ("measure", "figure", "", "floor", "", "ratio", "goal",
                                                           "ratio of each pair"))
    for make in ROW_MAKERS:
        for row in make(quick):
            if only not in row.name:
                continue
            figures, floors = measure_row(row, keep)
            figure, floor = statistics.median(figures), statistics.median(floors)
            ratio = figure / floor
            verdict = "" if row.goal is None else "<= %.2f %s" % (row.goal, "met" if ratio <= row.goal else "NOT MET")
            pairs = " ".join("%.2f" % (a / b) for a, b in zip(figures, floors))
            print("%-40s %11s %-18s %11s %-18s %6.2f  %-16s %s" % (
                row.name, show(figure, row.unit), row.measured.label, show(floor, row.unit), row.floor.label, ratio,
                verdict, pairs), flush=True)
    if keep:
        keep.close()


if __name__ == "__main__":
    main()
