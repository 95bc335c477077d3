"""The install tree: cmake --install puts both programs, the help pictures and the two manual
pages under the prefix; the installed editor finds its help pictures there; the manual pages
render without a warning and cover what a user looks for."""
import filecmp
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import BUILD_DIR, Terminal  # noqa: E402

BUILD_DIR = os.environ.get("BUILD_DIR", BUILD_DIR)
SOURCE_DIR = os.environ.get("SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
HELP_PICTURES = ["attrscrn", "charscrn", "helpscr2", "helpscrn"]
EXPECTED_FILES = sorted(["bin/tessed", "bin/vestroke", "share/man/man1/tessed.1", "share/man/man1/vestroke.1"]
                        + ["share/tessed/help/" + name for name in HELP_PICTURES])

# What each manual page must say, as it reads once rendered.
MANUAL_CONTENTS = {
    "tessed.1": ["tessed [--speed N] NAME [/P|/N]", "/P", "/N", "Alt-1", "Alt-0", "Shift with Up", "8, 4, 6 and 2",
                 "Alt must send ESC", "F10", "Alt-X", "NAME.8d", "NAME.8j", "NAME.8db", "helpscrn",
                 "FILES", "EXIT STATUS", "EXAMPLES", "vestroke(1)"],
    "vestroke.1": ["--utf8", "--png", "--help", "--version", "640x400", "iconv -f CP437", "standard error",
                   "EXIT STATUS", "EXAMPLES", "tessed(1)"],
}


def project_version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt")) as file:
        for line in file:
            if line.startswith("project(tessed VERSION "):
                return line.split()[2]
    return None


class InstallTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tessed-install-")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL, timeout=120)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def installed(self, relative):
        return os.path.join(self.prefix, relative)

    def test_the_tree_holds_the_programs_help_pictures_and_manual_pages(self):
        found = sorted(os.path.relpath(os.path.join(folder, name), self.prefix)
                       for folder, _, names in os.walk(self.prefix) for name in names)
        self.assertEqual(found, EXPECTED_FILES)
        for program in ("bin/tessed", "bin/vestroke"):
            self.assertTrue(os.access(self.installed(program), os.X_OK), program)
        for name in HELP_PICTURES:
            self.assertTrue(filecmp.cmp(self.installed("share/tessed/help/" + name),
                                        os.path.join(SOURCE_DIR, "pictures", "help", name), shallow=False), name)

    def test_the_installed_programs_answer(self):
        version = project_version()
        for program in ("tessed", "vestroke"):
            done = subprocess.run([self.installed("bin/" + program), "--version"], capture_output=True,
                                  timeout=30)
            self.assertEqual((done.returncode, done.stdout), (0, b"%s %s\n" % (program.encode(), version.encode())))
            done = subprocess.run([self.installed("bin/" + program), "--help"], capture_output=True, timeout=30)
            self.assertEqual(done.returncode, 0, program)
            self.assertTrue(done.stdout.startswith(b"Usage: " + program.encode()), program)

    def test_the_installed_editor_shows_its_help_picture(self):
        folder = tempfile.mkdtemp(prefix="tessed-installed-")
        terminal = Terminal([self.installed("bin/tessed"), "pic"], cwd=folder)
        try:
            terminal.wait_for(lambda: os.path.exists(os.path.join(folder, "pic.8db")), what="the start-up")
            terminal.send(b"\x1b1")  # Alt-1 stands for F1
            terminal.wait_for(lambda: "TESSED HELP: THE KEYS OF THE EDITOR" in terminal.row(1),
                              what="the help picture from the install tree")
            terminal.process.send_signal(signal.SIGTERM)
            terminal.finish()
        finally:
            terminal.close()
            shutil.rmtree(folder, ignore_errors=True)

    def test_the_manual_pages_render_without_warnings(self):
        version = project_version()
        for page, contents in MANUAL_CONTENTS.items():
            path = self.installed("share/man/man1/" + page)
            for device in ("-Tutf8", "-Tascii"):
                done = subprocess.run(["groff", "-ww", "-z", "-man", device, path], capture_output=True,
                                      timeout=60)
                self.assertEqual((done.returncode, done.stderr), (0, b""), page + " " + device)
            for width in ("80", "400"):
                environment = dict(os.environ, MANWIDTH=width, MANPAGER="cat", LANG="C.UTF-8", LC_ALL="C.UTF-8")
                done = subprocess.run(["man", "--warnings", "-l", "-Tutf8", path], capture_output=True,
                                      env=environment, timeout=60)
                self.assertEqual((done.returncode, done.stderr), (0, b""), page)
            # man marks bold and underlined text with backspaces; the words are what is read, on
            # lines wide enough to be neither hyphenated nor spread.
            text = re.sub(r".\x08", "", done.stdout.decode())
            text = " ".join(text.split())
            for part in contents + ["tessed " + version]:
                self.assertIn(part, text, page)

if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1)
