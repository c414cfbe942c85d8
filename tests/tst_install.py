#!/usr/bin/python3
"""Installs the build into a scratch prefix and checks what a desktop finds there.

Catches: a file installed to the wrong folder or not at all, an icon whose pixels do not match
its hicolor folder, the desktop entry, the AppStream file and the icons disagreeing on the
application id, desktop files that their validators reject, and an AppStream description that
leaves a paragraph out of one of its two languages.

Usage: tst_install.py BUILD_DIR
"""
import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
import buildinfo  # noqa: E402
from buildinfo import project_version  # noqa: E402
import xml.etree.ElementTree as ET

APP_ID = None  # from the build
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128)
BUILD_DIR = None
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="nulajka-install-")
        cls.prefix = os.path.join(cls.scratch, "usr")
        run = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + run.stdout)
        cls.install_log = run.stdout

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_executable_in_bin(self):
        exe = self.path("bin", "Nulajka2")
        self.assertTrue(os.path.isfile(exe), "bin/Nulajka2 not installed")
        self.assertTrue(os.access(exe, os.X_OK), "bin/Nulajka2 is not executable")

    def test_nothing_outside_the_standard_places(self):
        allowed = ("bin/", "share/applications/", "share/metainfo/", "share/icons/hicolor/",
                   "share/doc/nulajka2/", "share/man/man6/Nulajka2.6.gz")
        stray = []
        for root, _, files in os.walk(self.prefix):
            for name in files:
                rel = os.path.relpath(os.path.join(root, name), self.prefix)
                # The program's private plugins go to a folder of its own under lib.
                private = re.match(r"lib(/[^/]+)?/nulajka2/", rel)
                if not rel.startswith(allowed) and not private:
                    stray.append(rel)
        self.assertEqual(stray, [], "installed outside the desktop's folders")

    def test_hicolor_icons(self):
        for size in PNG_SIZES:
            with self.subTest(size=size):
                icon = self.path("share", "icons", "hicolor", f"{size}x{size}", "apps", APP_ID + ".png")
                self.assertTrue(os.path.isfile(icon), f"missing {size}x{size} icon")
                self.assertEqual(png_size(icon), (size, size), f"{icon} is not a {size}x{size} PNG")
        svg = self.path("share", "icons", "hicolor", "scalable", "apps", APP_ID + ".svg")
        self.assertTrue(os.path.isfile(svg), "missing scalable icon")
        root = ET.parse(svg).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")

    def test_desktop_entry(self):
        entry = self.path("share", "applications", APP_ID + ".desktop")
        self.assertTrue(os.path.isfile(entry), "desktop entry not installed")
        check = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
        self.assertEqual(check.returncode, 0, check.stdout)
        self.assertNotIn("error:", check.stdout)
        parser = configparser.ConfigParser(interpolation=None, strict=False)
        parser.optionxform = str
        parser.read(entry, encoding="utf-8")
        section = parser["Desktop Entry"]
        self.assertEqual(section["Name"], buildinfo.title(BUILD_DIR))
        self.assertEqual(section["Icon"], APP_ID)
        # The command must be the installed program, found on PATH.
        self.assertEqual(section["Exec"].split()[0], "Nulajka2")

    def test_metainfo(self):
        meta = self.path("share", "metainfo", APP_ID + ".metainfo.xml")
        self.assertTrue(os.path.isfile(meta), "AppStream metadata not installed")
        check = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", meta],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        # Pedantic hints and infos are shown for the log; only errors fail the check.
        print(check.stdout)
        self.assertEqual(check.returncode, 0, check.stdout)
        self.assertNotIn("E: ", check.stdout)
        root = ET.parse(meta).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        self.assertEqual(root.findtext("id"), APP_ID)
        launchable = root.find("launchable[@type='desktop-id']")
        self.assertIsNotNone(launchable)
        self.assertEqual(launchable.text, APP_ID + ".desktop")
        self.assertIn("Nulajka2", [b.text for b in root.iter("binary")])
        releases = [r.get("version") for r in root.iter("release")]
        self.assertIn(project_version(BUILD_DIR), releases)
        summaries = {s.get(lang): s.text for s in root.findall("summary")}
        self.assertIn(None, summaries, "no English summary")
        self.assertIn("cs", summaries, "no Czech summary")
        # A software centre shows the description in one language: each paragraph in both.
        paragraphs = [p.get(lang) for p in root.findall("description/p")]
        self.assertEqual(paragraphs.count("cs"), paragraphs.count(None), paragraphs)
        self.assertEqual(set(paragraphs), {None, "cs"})
        self.assertTrue(root.findtext("project_license"))
        self.assertTrue(root.findtext("metadata_license"))
        # The screenshot it points to is one of ours, kept in docs/.
        image = root.find("screenshots/screenshot/image")
        self.assertIsNotNone(image)
        picture = os.path.join(SOURCE_DIR, "docs", os.path.basename(image.text.strip()))
        self.assertTrue(os.path.isfile(picture), f"{picture} does not exist")


if __name__ == "__main__":
    BUILD_DIR = os.path.abspath(sys.argv.pop(1))
    APP_ID = buildinfo.app_id(BUILD_DIR)
    unittest.main(verbosity=2)
