#!/usr/bin/python3
"""The help window on a desktop with a window manager, read from outside the process.

Catches: help pages a screen reader cannot read (no title, headings, text or working links:
the engine hands page content to AT-SPI only when asked to before it starts), page links that
Tab does not reach, a help window the window manager does not offer to maximise or that does
not maximise to the work area, a bar or browser that does not follow, bar controls that move,
and a window that does not come back to 944 x 629; an engine started ahead of the first
opening that leaves an extra page in the history.

Starts its own Xvfb with openbox on it and the game in it. Run inside a D-Bus session:
    dbus-run-session -- tst_help_desktop.py PATH_TO_Nulajka2
"""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
import atspiwait  # noqa: E402
from atspiwait import pump, walk  # noqa: E402
import buildinfo  # noqa: E402
from desktop import Desktop, running, x  # noqa: E402

PROGRAM = None
TITLE = None  # the program's, from its build; the titles below are made from it in main
HELP_TITLE = None
HOME_TITLE = None
HOME_HEADING = None
NORMAL_SIZE = (944, 629)
BAR_HEIGHT = 41
ROW_HEADERS = ()


def wait_for(condition, what, timeout=20.0):
    """As atspiwait.wait_for, with the time a web page may take."""
    return atspiwait.wait_for(condition, what, timeout)


class HelpOnADesktop(unittest.TestCase):
    """Each test starts the game on the shared desktop and opens the help itself."""

    @classmethod
    def setUpClass(cls):
        global pyatspi
        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi
        global ROW_HEADERS
        ROW_HEADERS = (pyatspi.ROLE_ROW_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER)
        cls.registry_desktop = pyatspi.Registry.getDesktop(0)
        cls.desktop = Desktop()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def setUp(self):
        self.program, self.app = atspiwait.start_on_bus(
            self, PROGRAM, self.registry_desktop, "nulajka-help-", {"LANG": "C.UTF-8"},
            ("QT_QPA_PLATFORM", "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "LC_ALL"))
        self.game = wait_for(lambda: self.running() and self.window_id(re.escape(TITLE) + "$"),
                             "the game window")

    def running(self):
        return running(self.program)

    def open_help(self, linger=0.0):
        """The help through the game's menu, from the keyboard: Alt+N "Nápověda", then, once the
        menu shows on the bus and `linger` seconds later, N "Nápověda (online)"."""
        x("xdotool", "windowactivate", "--sync", self.game)
        x("xdotool", "key", "--clearmodifiers", "alt+n")
        wait_for(lambda: self.running() and next(
            (n for n in walk(self.app) if n is not None and n.getRole() == pyatspi.ROLE_MENU_ITEM
             and n.name == "Nápověda (online)" and n.getState().contains(pyatspi.STATE_SHOWING)),
            None), "the menu Nápověda on the accessibility bus")
        time.sleep(linger)
        x("xdotool", "key", "n")
        self.help = wait_for(lambda: self.running() and self.window_id("online nápověda"),
                             "the help window")
        self.frame = wait_for(
            lambda: next((w for w in self.app if w is not None and w.name == HELP_TITLE), None),
            "the help window on the accessibility bus")

    def window_id(self, title_pattern):
        """This test's game's window of that title: the window manager may still list the
        windows of an earlier test's game for a moment after it ended."""
        for line in x("wmctrl", "-lp").splitlines():
            fields = line.split(None, 4)
            if (len(fields) == 5 and fields[2] == str(self.program.pid)
                    and re.search(title_pattern, fields[4])):
                return fields[0]
        return None

    def find(self, role, name=None, root=None, contains=None):
        for node in walk(root or self.frame):
            if node.getRole() != role:
                continue
            if name is not None and node.name != name:
                continue
            if contains is not None and contains not in text_of(node):
                continue
            return node
        return None

    def page(self, title=None):
        """The page's document once it carries `title` (the home page's unless given), looked
        up afresh: a page that is replaced drops its objects."""
        return self.find(pyatspi.ROLE_DOCUMENT_WEB, title or HOME_TITLE)

    def client_geometry(self):
        info = x("xwininfo", "-id", self.help)
        width = int(re.search(r"Width: (\d+)", info).group(1))
        height = int(re.search(r"Height: (\d+)", info).group(1))
        return width, height

    def extents(self, node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def bar_controls(self):
        """The bar's controls, by name, relative to the window's client area."""
        panel = self.find(pyatspi.ROLE_PUSH_BUTTON, "Přejít").parent
        origin = self.extents(self.frame)
        controls = {}
        for node in walk(panel):
            if node is panel:
                continue
            ex, ey, width, height = self.extents(node)
            controls[(node.getRole(), node.name)] = (ex - origin[0], ey - origin[1], width, height)
        return panel, controls

    def test_1_screen_reader_reads_the_help(self):
        self.open_help()
        wait_for(lambda: self.page() and self.find(pyatspi.ROLE_HEADING, root=self.page(),
                                                   contains=HOME_HEADING), "the home page's heading")
        self.assertEqual(text_of(self.find(pyatspi.ROLE_HEADING, root=self.page())), HOME_HEADING)

        # A level's name in the list of topics: the page's text reaches the reader.
        def levels_link():
            page = self.page()
            item = page and next((node for node in walk(page) if node.getRole() == pyatspi.ROLE_LIST_ITEM
                         and self.find(pyatspi.ROLE_LABEL, root=node, contains="„1: Pohodička“")),
                        None)
            return item and self.find(pyatspi.ROLE_LINK, root=item, name="Úrovně")
        link = wait_for(levels_link, "the link to the levels beside the first level")
        # A link followed as a screen reader user does: the reader moves the focus to it (the only
        # action Qt WebEngine offers for a link), Enter follows it. The levels page, its table
        # read by its headers.
        action = link.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertIn("SetFocus", names)
        self.assertTrue(action.doAction(names.index("SetFocus")))
        wait_for(lambda: (found := levels_link()) and found.getState().contains(pyatspi.STATE_FOCUSED),
                 "the link focused")
        x("xdotool", "key", "Return")

        def level_4_row():
            levels = self.page("Úrovně – " + TITLE)
            return levels and next((n for n in walk(levels) if n.getRole() in ROW_HEADERS
                                    and text_of(n) == "4: Ponížení"), None)
        wait_for(level_4_row, "the level 4 row of the levels page's table, by its header")
        self.assertEqual(level_4_row().parent.getRole(), pyatspi.ROLE_TABLE_ROW)

    def test_2_tab_reaches_the_page_links(self):
        self.open_help()
        wait_for(self.page, "the home page")
        address = self.find(pyatspi.ROLE_TEXT)
        self.assertTrue(address.queryComponent().grabFocus())
        wait_for(lambda: address.getState().contains(pyatspi.STATE_FOCUSED), "the address box focused")
        focused = None
        for _ in range(12):
            x("xdotool", "key", "Tab")
            time.sleep(0.2)
            pump()
            page = self.page()
            focused = page and next((n for n in walk(page) if n.getRole() == pyatspi.ROLE_LINK
                            and n.getState().contains(pyatspi.STATE_FOCUSED)), None)
            if focused:
                break
        self.assertIsNotNone(focused, "Tab never reached a link of the page")

    def test_3_maximise_and_restore(self):
        self.open_help()
        wait_for(self.page, "the home page")
        actions = x("xprop", "-id", self.help, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_MAXIMIZE_HORZ", actions)
        self.assertIn("_NET_WM_ACTION_MAXIMIZE_VERT", actions)
        self.assertEqual(self.client_geometry(), NORMAL_SIZE)
        _, before = self.bar_controls()

        x("wmctrl", "-i", "-r", self.help, "-b", "add,maximized_vert,maximized_horz")
        area = [int(v) for v in re.findall(r"\d+", x("xprop", "-root", "_NET_WORKAREA"))[:4]]
        frame = [int(v) for v in re.findall(r"\d+", x("xprop", "-id", self.help, "_NET_FRAME_EXTENTS"))]
        left, right, top, bottom = frame
        expected = (area[2] - left - right, area[3] - top - bottom)
        wait_for(lambda: self.client_geometry() == expected, f"a maximised window of {expected}")
        self.assertIn("_NET_WM_STATE_MAXIMIZED_HORZ", x("xprop", "-id", self.help, "_NET_WM_STATE"))

        def stretched():
            panel, after = self.bar_controls()
            document = self.page()
            ok = document is not None and self.extents(panel)[2:] == (expected[0], BAR_HEIGHT)
            ok = ok and self.extents(document)[2:] == (expected[0], expected[1] - BAR_HEIGHT)
            return ok and after == before
        wait_for(stretched, "the bar and the browser stretched, the bar's controls in place")

        x("wmctrl", "-i", "-r", self.help, "-b", "remove,maximized_vert,maximized_horz")
        wait_for(lambda: self.client_geometry() == NORMAL_SIZE, "the window back at 944 x 629")

    def test_4_first_opening_is_one_page(self):
        # The game starts the engine and loads the help out of sight when its menu opens. The
        # player lingers on the menu, so that page is in place before the window appears: the
        # opening shows it as it is, one document a screen reader keeps reading (not replaced by
        # a second load of the same page) and one entry in the history.
        self.open_help(linger=3)
        first = wait_for(lambda: self.find(pyatspi.ROLE_DOCUMENT_WEB), "the page's document").path
        wait_for(self.page, "the home page's title")
        pump(1.5)
        self.assertEqual([n.path for n in walk(self.frame) if n.getRole() == pyatspi.ROLE_DOCUMENT_WEB],
                         [first], "the document shown first was replaced")

        back = self.find(pyatspi.ROLE_PUSH_BUTTON, "Zpět")
        self.assertTrue(back.queryComponent().grabFocus())
        wait_for(lambda: back.getState().contains(pyatspi.STATE_FOCUSED), "Zpět focused")
        x("xdotool", "key", "space")

        def error_box():
            for window in self.app:
                # The hidden About window is a dialog in the tree as well: only a showing
                # one counts.
                if (window is not None and window.name != HELP_TITLE
                        and window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                        and window.getState().contains(pyatspi.STATE_SHOWING)):
                    texts = [n.name for n in walk(window) if n.getRole() == pyatspi.ROLE_LABEL]
                    if texts:
                        return texts
            return None
        texts = wait_for(error_box, "the error box")
        self.assertIn("V historii není předchozí stránka.", texts)
        x("xdotool", "key", "Return")
        wait_for(lambda: not error_box(), "the error box closed")


def text_of(node):
    """What a reader reads for the node: its name, or the text of its one text child."""
    if node.name:
        return node.name
    texts = [node.getChildAtIndex(i).name for i in range(node.childCount)]
    return "".join(t for t in texts if t)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    TITLE = buildinfo.title(buildinfo.build_dir_of(PROGRAM))
    # The help window's name for a screen reader: its title without the colon and the dash.
    HELP_TITLE = buildinfo.spoken_title(buildinfo.build_dir_of(PROGRAM)) + ", online nápověda"
    HOME_TITLE = "Nápověda – " + TITLE
    HOME_HEADING = "Nápověda ke hře " + TITLE
    unittest.main(verbosity=2)
