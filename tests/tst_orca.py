#!/usr/bin/python3
"""The game played from the keyboard with the real screen reader listening.

Catches: a game start, a toggled bit, a solved round or a game's end that Orca does not speak
(Qt events Orca ignores, a message that never reaches the bus), a number to convert spoken that
is not the one on the screen, the clicked value spoken on a level that hides it, and a message
made of one change while the rest of the player's action is lost.

Starts its own Xvfb with openbox, Orca logging what it would say, and the game. Run inside a
D-Bus session:
    dbus-run-session -- tst_orca.py PATH_TO_Nulajka2
Exits with 77 (skipped) where Orca is not installed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
import atspiwait  # noqa: E402
from atspiwait import pump, walk  # noqa: E402
import buildinfo  # noqa: E402
from desktop import Desktop, stop, x  # noqa: E402

PROGRAM = None
TITLE = None  # the program's, from its build
WEIGHTS = (128, 64, 32, 16, 8, 4, 2, 1)
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\{")


def wait_for(condition, what, timeout=30.0):
    """As atspiwait.wait_for, with the time a loaded machine may take."""
    return atspiwait.wait_for(condition, what, timeout)


class Orca:
    """Orca on the session's accessibility bus, every line it would say in its debug log."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="nulajka-orca-")
        self.log = os.path.join(self.home, "orca.log")
        # Orca writes its debug file through a buffer of its own and would hold the last lines
        # until it has more to say; the file is opened line-buffered instead.
        launcher = (
            "import builtins, runpy, sys\n"
            "sys.argv = sys.argv[1:]\n"
            "real_open = builtins.open\n"
            "def line_buffered(file, mode='r', *args, **kwargs):\n"
            "    if file == sys.argv[2] and 'w' in mode:\n"
            "        return real_open(file, mode, 1, encoding='utf-8')\n"
            "    return real_open(file, mode, *args, **kwargs)\n"
            "builtins.open = line_buffered\n"
            "runpy.run_path(sys.argv[0], run_name='__main__')\n")
        self.process = subprocess.Popen(
            [sys.executable, "-c", launcher, shutil.which("orca"), "--debug-file", self.log, "-d",
             "speech"],
            env=dict(os.environ, HOME=self.home), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        wait_for(lambda: "ORCA: Startup complete" in self.text(), "Orca to start")

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        return SPOKEN.findall(self.text())

    def close(self):
        stop(self.process)
        if os.environ.get("NULAJKA_KEEP_ORCA_LOG"):
            print("Orca log kept in", self.log)
        else:
            shutil.rmtree(self.home, ignore_errors=True)


class PlayedByEar(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.runtime = tempfile.mkdtemp(prefix="nulajka-orca-run-")
        os.chmod(cls.runtime, 0o700)
        cls.orca = cls.program = None
        try:
            global pyatspi
            import gi
            gi.require_version("Atspi", "2.0")
            import pyatspi
            registry_desktop = pyatspi.Registry.getDesktop(0)
            cls.orca = Orca()
            env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       XDG_RUNTIME_DIR=cls.runtime)
            env.pop("QT_QPA_PLATFORM", None)
            cls.program = subprocess.Popen([PROGRAM], env=env)
            cls.app = wait_for(lambda: atspiwait.application_of(registry_desktop, cls.program.pid),
                               "the game on the accessibility bus")
            cls.frame = wait_for(
                lambda: next((w for w in cls.app if w is not None and w.name == TITLE), None),
                "the game window")
            window = wait_for(lambda: cls.window_id(), "the game window on the desktop")
            x("xdotool", "windowactivate", "--sync", window)
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        stop(cls.program)
        if cls.orca:
            cls.orca.close()
        cls.desktop.close()
        shutil.rmtree(cls.runtime, ignore_errors=True)

    @staticmethod
    def window_id():
        for line in x("wmctrl", "-l").splitlines():
            fields = line.split(None, 3)
            if len(fields) == 4 and fields[3] == TITLE:
                return fields[0]
        return None

    # --- reading the window and the speech -------------------------------------------------

    def find(self, role, name):
        for node in walk(self.frame):
            if node.getRole() == role and node.name == name:
                return node
        return None

    def label_in(self, box_title):
        box = self.find(pyatspi.ROLE_PANEL, box_title)
        return next(n.name for n in walk(box) if n.getRole() == pyatspi.ROLE_LABEL)

    def focused_name(self):
        for node in walk(self.frame):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node.name
        return None

    def mark(self):
        """Where the speech stands now; said() looks only at what comes after."""
        return len(self.orca.spoken())

    def said(self, since, pattern, what):
        """The first notification after `since` that matches `pattern`, waited for."""
        regex = re.compile(pattern)

        def heard():
            for line in self.orca.spoken()[since:]:
                if line.startswith("notification ") and regex.search(line):
                    return line
            return None
        return wait_for(heard, f"Orca to say {what} (heard: {self.orca.spoken()[since:]}, Orca "
                               f"{'running' if self.orca.process.poll() is None else 'gone'})")

    # --- playing from the keyboard ---------------------------------------------------------

    def focus(self, name):
        """Gives the focus to the control called `name`, as the reader's own keys would (Tab
        through the window costs a key per control, each slowed by the reader's key listener;
        the round's 20 seconds do not wait)."""
        if self.focused_name() == name:
            return
        node = wait_for(lambda: self.find(pyatspi.ROLE_PUSH_BUTTON, name), name)
        node.queryComponent().grabFocus()
        wait_for(lambda: self.focused_name() == name, f"the focus on {name!r}", 10)

    def press(self, name):
        self.focus(name)
        x("xdotool", "key", "space")

    def start(self, level_button):
        since = self.mark()
        self.press(level_button)
        line = self.said(since, r"Číslo pro převod \d+", "the number to convert")
        target = int(wait_for(lambda: self.label_in("Číslo pro převod"), "the target"))
        self.assertEqual(line, f"notification Číslo pro převod {target}.")
        return target

    def bit_state(self, weight):
        """The bit's 0 or 1: its description starts with it (and goes on to name its key)."""
        button = wait_for(lambda: self.find(pyatspi.ROLE_PUSH_BUTTON, f"Bit s váhou {weight}"),
                          f"bit {weight}")
        return int(button.description.split(",")[0])

    def toggle(self, weight):
        """Toggles a bit from the keyboard; the line Orca said of it."""
        expect_state = 1 - self.bit_state(weight)
        since = self.mark()
        self.press(f"Bit s váhou {weight}")
        return self.said(since, rf"^notification {expect_state}\.", f"the bit's state {expect_state}")

    def give_up(self, since, best):
        """Gives up; the game's end is spoken after `since` (also if the round ran out first)."""
        self.press("Vzdát hru")
        self.said(since, re.escape(f"Nejlepší skóre je {best}!"), "the end of the game")

    def clear(self):
        """Every bit to 0 with "1->0", as a player starts afresh."""
        since = self.mark()
        if any(self.bit_state(w) for w in WEIGHTS):
            self.press("1->0")
            self.said(since, r"Všechny bity 0\.|^notification 0\.", "the bits cleared")

    def test_level_1_speaks_a_round_and_the_end(self):
        target = self.start("1: Pohodička")
        self.clear()
        # A target of 0 is reached by setting and clearing one bit.
        moves = [(w, 1) for w in WEIGHTS if target & w] or [(1, 1), (1, 0)]
        total = 0
        for weight, state in moves:
            total += weight if state else -weight
            since = self.mark()
            line = self.toggle(weight)
            self.assertIn(f"Naklikaná hodnota {total}.", line)
        score = int(wait_for(lambda: self.label_in("Aktuální") != "0" and self.label_in("Aktuální"),
                             "the score"))
        following = int(self.label_in("Číslo pro převod"))
        self.assertEqual(line, f"notification {moves[-1][1]}. Naklikaná hodnota {target}. "
                               f"Správně! Získané body: {score}. Skóre: {score}. "
                               f"Číslo pro převod {following}.")
        self.give_up(since, score)

    def test_level_3_keeps_the_clicked_value_to_itself(self):
        target = self.start("3: Správce IT")
        since = self.mark()
        self.clear()
        weight = next((w for w in reversed(WEIGHTS) if not target & w), 1)
        line = self.toggle(weight)
        self.assertEqual(line, "notification 1.")
        if target:
            line = self.toggle(weight)
            self.assertEqual(line, "notification 0.")
        pump(0.3)
        for spoken in self.orca.spoken()[since:]:
            self.assertNotIn("Naklikaná", spoken)
        self.give_up(since, wait_for(lambda: self.label_in("Nejlepší"), "the best score"))

    def test_game_plays_on_while_the_reader_dies_and_comes_back(self):
        self.start("2: Na střední")
        self.clear()
        self.orca.process.kill()
        self.orca.process.wait()
        # Without a reader the bits still toggle from the keyboard, and no error box appears.
        before = self.bit_state(1)
        self.press("Bit s váhou 1")
        wait_for(lambda: self.bit_state(1) != before, "bit 1 to toggle without a reader")
        windows = [w.name for w in self.app if w is not None]
        self.assertEqual(windows, [TITLE])
        type(self).orca.close()
        type(self).orca = Orca()
        self.assertRegex(self.toggle(2), r"^notification [01]\.")
        self.give_up(self.mark(), wait_for(lambda: self.label_in("Nejlepší"), "the best score"))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    TITLE = buildinfo.title(buildinfo.build_dir_of(PROGRAM))
    if not shutil.which("orca"):
        print("SKIPPED: the screen reader Orca is not installed (Debian package orca)")
        sys.exit(77)
    unittest.main(verbosity=2)
