#!/usr/bin/python3
"""Builds the Debian package, installs it with apt, starts the installed game and removes it.

Catches: a package lintian rejects, dependencies that were not computed from the program's
libraries, a package apt cannot install on this system, an installed program that does not
start or shows no window with the program's title, and a package that does not go away
cleanly. The test never removes a package it did not install: when nulajka2 is already
installed (the user's, or one left by an interrupted run), the install test is skipped, unless
NULAJKA_TEST_DEB_REPLACE=1 says that package may go.

Needs root (apt) and an X server in DISPLAY; run by ctest under xvfb-run.
Usage: tst_deb.py BUILD_DIR
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
import buildinfo  # noqa: E402
from buildinfo import project_version  # noqa: E402

PACKAGE = "nulajka2"
TITLE = None  # from the build
INSTALLED_PROGRAM = "/usr/bin/Nulajka2"
SKIP = 77  # CTest's SKIP_RETURN_CODE for this test
BUILD_DIR = None
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]
APT_ENV = dict(os.environ, DEBIAN_FRONTEND="noninteractive")


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          **kwargs)


def installed():
    query = run(["dpkg-query", "-W", "-f=${Status}", PACKAGE])
    return query.returncode == 0 and "ok installed" in query.stdout


def remove_package():
    if installed():
        removal = run(APT + ["remove", "--purge", PACKAGE], env=APT_ENV)
        if removal.returncode != 0:
            raise AssertionError("apt-get remove failed:\n" + removal.stdout)


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="nulajka-deb-")
        # apt reads a local package as its unprivileged user: let it in.
        os.chmod(cls.scratch, 0o755)
        build = run(["cpack", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                     "-B", cls.scratch])
        if build.returncode != 0:
            raise AssertionError("cpack failed:\n" + build.stdout)
        debs = [f for f in os.listdir(cls.scratch) if f.endswith(".deb")]
        if len(debs) != 1:
            raise AssertionError(f"expected one .deb from cpack, found {debs}")
        cls.deb = os.path.join(cls.scratch, debs[0])
        os.chmod(cls.deb, 0o644)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), PACKAGE)
        self.assertEqual(self.field("Version"), project_version(BUILD_DIR))
        depends = self.field("Depends")
        # dpkg-shlibdeps names the packages of the libraries the program links, with versions.
        for library in ("libc6 (", "libqt6core6 (", "libqt6gui6 (", "libqt6widgets6 ("):
            self.assertIn(library, depends)
        # Qt's own texts in Czech, which the program loads whatever the locale.
        self.assertIn("qt6-translations-l10n", [name.strip() for name in depends.split(",")])
        # A Wayland desktop runs the game through Xwayland, natively only without it; and the
        # faces that stand in for the window's fonts.
        recommends = [name.strip() for name in self.field("Recommends").split(",")]
        for package in ("xwayland", "qt6-wayland", "fonts-wine", "fonts-liberation", "fonts-freefont-ttf"):
            self.assertIn(package, recommends)

    def test_lintian_finds_no_errors(self):
        check = run(["lintian", "--fail-on", "error", self.deb])
        print(check.stdout)
        self.assertEqual(check.returncode, 0, check.stdout)
        self.assertNotIn("\nE: ", "\n" + check.stdout)

    def test_install_start_and_remove(self):
        if not os.environ.get("DISPLAY"):
            self.fail("no X server: DISPLAY is not set (run the tests under xvfb-run)")
        if installed():
            if os.environ.get("NULAJKA_TEST_DEB_REPLACE") != "1":
                self.skipTest(PACKAGE + " is installed on this machine and the test removes what it "
                              "installs; set NULAJKA_TEST_DEB_REPLACE=1 to let it replace that package")
            remove_package()
        try:
            setup = run(APT + ["install", self.deb], env=APT_ENV)
            self.assertEqual(setup.returncode, 0, "apt-get install failed:\n" + setup.stdout)
            self.assertTrue(installed())
            files = run(["dpkg", "-L", PACKAGE]).stdout.split()
            self.assertIn(INSTALLED_PROGRAM, files)
            self.assertIn(f"/usr/share/applications/{buildinfo.app_id(BUILD_DIR)}.desktop", files)
            self.assert_program_shows_its_window()
        finally:
            remove_package()
        self.assertFalse(installed())
        self.assertFalse(os.path.exists(INSTALLED_PROGRAM))

    def assert_program_shows_its_window(self):
        runtime = tempfile.mkdtemp(prefix="nulajka-runtime-")
        program = subprocess.Popen([INSTALLED_PROGRAM], stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True,
                                   env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                                   cwd="/", start_new_session=True)
        try:
            windows = []
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline and not windows and program.poll() is None:
                search = run(["xdotool", "search", "--pid", str(program.pid),
                              "--name", "^" + TITLE + "$"])
                windows = search.stdout.split()
                if not windows:
                    time.sleep(0.2)
            self.assertIsNone(program.poll(), "the installed program ended early")
            self.assertTrue(windows, f"no window titled '{TITLE}' within 60 s")
            names = [run(["xdotool", "getwindowname", w]).stdout.strip() for w in windows]
            self.assertIn(TITLE, names)
        finally:
            if program.poll() is None:
                os.killpg(program.pid, signal.SIGTERM)
                try:
                    program.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(program.pid, signal.SIGKILL)
                    program.wait()
            shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    BUILD_DIR = os.path.abspath(sys.argv.pop(1))
    TITLE = buildinfo.title(BUILD_DIR)
    if os.geteuid() != 0:
        print("SKIP: installing the package with apt-get needs root; run the tests as root")
        sys.exit(SKIP)
    unittest.main(verbosity=2)
