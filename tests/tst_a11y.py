#!/usr/bin/python3
"""Plays the game from outside the process, the way a screen reader user would, through AT-SPI.

Catches: controls a screen reader cannot name (a box called after the box around it, a label
without its text), bit buttons whose state "0"/"1" cannot be read (as a checkable button's checked
state and as the description), changes of captions and bit states that raise no accessibility
event (so nothing is announced), buttons that cannot be pressed by an assistive technology,
and a tree that does not follow the game's screens.

Run inside a D-Bus session under an X server:
    dbus-run-session -- tst_a11y.py PATH_TO_Nulajka2
"""
import os
import sys
import unittest

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from atspiwait import pump, start_on_bus, wait_for, walk  # noqa: E402
import buildinfo  # noqa: E402

TITLE = None  # the program's, from its build
WINDOW_NAME = None  # the game window's, for a screen reader, from the build
WEIGHTS = (128, 64, 32, 16, 8, 4, 2, 1)
BOX_TITLES = ("Výběr úrovně", "Herní oblast", "Úroveň", "Obtížnost", "Číslo pro převod",
              "Nejlepší", "Aktuální", "Jedničky a nuly", "Zbývající čas kola",
              "Naklikaná hodnota", "Našeptávač", "Motivace")
SAD_FACE = "Smutný smajlík"  # the end screen's face ":-(", as the reader names it
# The names a screen reader reads: the captions of the level buttons and of "1->0" would be read
# symbol by symbol ("1 dvojtečka", "pomlčka větší"), so they carry names of their own.
BUTTONS = ("1, Pohodička", "2, Na střední", "3, Správce IT", "4, Ponížení",
           "Všechny bity na nulu", "Vzdát hru", "Pozastavit hru")
PROGRAM = None
# A box is a panel; the one that holds the round clock is a status bar, so that a screen reader
# does not read the clock out by itself.
BOX_ROLES = (pyatspi.ROLE_PANEL, pyatspi.ROLE_STATUS_BAR)


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return states(node).contains(pyatspi.STATE_ENABLED)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert "Press" in names, f"{node.name!r} offers no Press action: {names}"
    assert action.doAction(names.index("Press")), f"Press on {node.name!r} refused"


class GameThroughAtSpi(unittest.TestCase):
    """Each test starts the game of its own and reads it from its start screen."""

    def setUp(self):
        # The accessibility bus and registry first, so the game finds them at start-up.
        desktop = pyatspi.Registry.getDesktop(0)
        self.program, self.app = start_on_bus(self, PROGRAM, desktop, "nulajka-a11y-")
        self.frame = wait_for(
            lambda: next((w for w in self.app if w is not None and w.name == WINDOW_NAME), None),
            "the game window", 10)
        self.events = []

        def listener(event):
            self.events.append(
                (event.type, event.source.name if event.source else None, event.detail1))
        kinds = ("object:property-change:accessible-name",
                 "object:property-change:accessible-description", "object:state-changed:checked")
        pyatspi.Registry.registerEventListener(listener, *kinds)
        self.addCleanup(pyatspi.Registry.deregisterEventListener, listener, *kinds)

    def find(self, role, name=None, root=None):
        for node in walk(root or self.frame):
            if node.getRole() == role and (name is None or node.name == name):
                return node
        self.fail(f"no node of role {role} named {name!r}")

    def box(self, title):
        for node in walk(self.frame):
            if node.getRole() in BOX_ROLES and node.name == title:
                return node
        self.fail(f"no box named {title!r}")

    def only_label(self, box_title):
        labels = [n for n in walk(self.box(box_title)) if n.getRole() == pyatspi.ROLE_LABEL]
        self.assertEqual(len(labels), 1, f"box {box_title!r} should hold one label")
        return labels[0]

    def bit(self, weight):
        """A bit button, a checkable push button to a screen reader: checked is "1"."""
        return self.find(pyatspi.ROLE_PUSH_BUTTON, f"Bit s váhou {weight}")

    def bit_state(self, weight):
        """The bit's "0" or "1", read as its checked state and as its description, which goes
        on to name the bit's key. The two reach the reader by separate events, so for a moment
        after a toggle one may be new and the other old: they must come to agree."""
        def agreed():
            button = self.bit(weight)
            state = "1" if states(button).contains(pyatspi.STATE_CHECKED) else "0"
            expected = f"{state}, klávesa {WEIGHTS.index(weight) + 1}"
            return state if button.description == expected else None
        return wait_for(agreed, f"bit {weight}: its description and checked state to agree")

    def test_1_every_control_is_named(self):
        nodes = list(walk(self.frame))
        roles = {}
        for node in nodes:
            roles.setdefault(node.getRole(), []).append(node.name)
        for title in BOX_TITLES:
            with self.subTest(box=title):
                boxes = sum(roles.get(role, []).count(title) for role in BOX_ROLES)
                self.assertEqual(boxes, 1)
        for caption in BUTTONS:
            with self.subTest(button=caption):
                self.assertIn(caption, roles[pyatspi.ROLE_PUSH_BUTTON])
        self.assertNotIn("", roles[pyatspi.ROLE_PUSH_BUTTON])
        for node in nodes:
            # (The announcer's notifications hold their messages in labels, empty until the
            # first message.)
            if (node.getRole() == pyatspi.ROLE_LABEL
                    and node.parent.getRole() != pyatspi.ROLE_NOTIFICATION):
                self.assertTrue(node.name, "a label without its text")
        # The motto and the face as the reader reads them; their captions show unchanged.
        for text in ("Začněte výběrem požadované úrovně.", "Svět se dělí na jedna nula skupin.",
                     "Na ty, co znají binární kód, a na ty, co jej neznají.", SAD_FACE):
            self.assertIn(text, roles[pyatspi.ROLE_LABEL])
        bar = self.find(pyatspi.ROLE_PROGRESS_BAR)
        self.assertEqual(bar.name, "Zbývající čas kola")
        value = bar.queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue), (0, 20))
        menu_bar = self.find(pyatspi.ROLE_MENU_BAR)
        items = [n.name for n in walk(menu_bar) if n.getRole() == pyatspi.ROLE_MENU_ITEM]
        self.assertEqual(items, ["Hlavní", "Konec", "Nápověda", "Nápověda (online)",
                                 "O " + TITLE])
        for weight in WEIGHTS:
            self.assertEqual(self.bit_state(weight), "0")

    def test_2_start_screen_state(self):
        self.assertFalse(showing(self.box("Herní oblast")))
        self.assertTrue(showing(self.find(pyatspi.ROLE_LABEL, "Začněte výběrem požadované úrovně.")))
        self.assertFalse(showing(self.find(pyatspi.ROLE_LABEL, SAD_FACE)))
        self.assertTrue(enabled(self.find(pyatspi.ROLE_PUSH_BUTTON, "1, Pohodička")))

    def test_3_play_one_round(self):
        press(self.find(pyatspi.ROLE_PUSH_BUTTON, "1, Pohodička"))
        wait_for(lambda: showing(self.box("Herní oblast")), "the game area")
        # The round clock tells a screen reader the seconds left, as its caption says.
        bar = self.find(pyatspi.ROLE_PROGRESS_BAR)
        wait_for(lambda: bar.queryValue().currentValue >= 15, "the seconds left of a new round")
        self.assertFalse(enabled(self.find(pyatspi.ROLE_PUSH_BUTTON, "Pozastavit hru")))
        self.assertFalse(enabled(self.find(pyatspi.ROLE_PUSH_BUTTON, "2, Na střední")),
                         "a level button must read as unavailable during a game")
        self.assertEqual(self.only_label("Úroveň").name, "1")
        self.assertEqual(self.only_label("Aktuální").name, "0")
        target = int(self.only_label("Číslo pro převod").name)
        self.assertTrue(0 <= target <= 254)
        del self.events[:]

        # Set the bits of the target from outside; a target of 0 is reached by setting and
        # clearing one bit.
        weights = [w for w in WEIGHTS if target & w] or [1, 1]
        total = 0
        for i, weight in enumerate(weights):
            last = i == len(weights) - 1
            before = self.bit_state(weight)
            press(self.bit(weight))
            if last:
                break
            wait_for(lambda: self.bit_state(weight) != before, f"bit {weight} to flip")
            total += weight if self.bit_state(weight) == "1" else -weight
            # Names reach the reader by events of their own, a moment after the bit's state.
            wait_for(lambda: self.only_label("Naklikaná hodnota").name == str(total),
                     f"the clicked value {total}")

        points = wait_for(lambda: int(self.only_label("Aktuální").name), "the score to rise")
        self.assertTrue(1 <= points <= 20, points)
        wait_for(lambda: self.only_label("Nejlepší").name == str(points), f"the best score {points}")
        # The bits stay as they were set into the next round.
        for weight in WEIGHTS:
            expected = "1" if target & weight else "0"
            wait_for(lambda: self.bit_state(weight) == expected, f"bit {weight} at {expected}")

        # Every change raised its event, which is what a screen reader announces: a bit turning
        # checked or unchecked (also as its description), the captions as name changes.
        pump(0.5)
        described = [source for kind, source, _ in self.events if kind.endswith("description")]
        renamed = [source for kind, source, _ in self.events if kind.endswith("accessible-name")]
        toggled = [(source, on) for kind, source, on in self.events if kind.endswith(":checked")]
        self.assertIn((f"Bit s váhou {weights[0]}", 1), toggled)
        if weights == [1, 1]:
            self.assertIn(("Bit s váhou 1", 0), toggled)
        for weight in set(weights):
            self.assertIn(f"Bit s váhou {weight}", described)
        self.assertIn(str(points), renamed, "the new score was not announced")
        self.assertIn(self.only_label("Naklikaná hodnota").name, renamed,
                      "the clicked value was not announced")

        # Give up: the end screen reads out the best score.
        press(self.find(pyatspi.ROLE_PUSH_BUTTON, "Vzdát hru"))
        wait_for(lambda: not showing(self.box("Herní oblast")), "the end screen")
        best = f"Nejlepší skóre je {points}!"
        self.assertTrue(showing(self.find(pyatspi.ROLE_LABEL, best)))
        self.assertTrue(showing(self.find(pyatspi.ROLE_LABEL, SAD_FACE)))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    TITLE = buildinfo.title(buildinfo.build_dir_of(PROGRAM))
    WINDOW_NAME = buildinfo.spoken_title(buildinfo.build_dir_of(PROGRAM))
    unittest.main(verbosity=2)
