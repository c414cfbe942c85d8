"""What the tests of the program read from the build folder: the facts CMake writes once."""
import os


def cache_value(build_dir, name):
    """A value of the build's CMake cache (CMakeCache.txt), by name."""
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].rstrip("\n")
    raise AssertionError(name + " not in " + build_dir + "/CMakeCache.txt")


def build_dir_of(program):
    """The build folder of a program built there (the build tree keeps programs in bin/)."""
    return os.path.dirname(os.path.dirname(os.path.abspath(program)))


def project_version(build_dir):
    """The version CMake wrote once (the project's)."""
    return cache_value(build_dir, "CMAKE_PROJECT_VERSION")


def app_id(build_dir):
    """The application id: the desktop entry's, the AppStream file's and the icons' name."""
    return cache_value(build_dir, "NULAJKA_APP_ID")


def title(build_dir):
    """The program's title, its main window's and the name the desktop shows."""
    return cache_value(build_dir, "NULAJKA_TITLE")


def spoken_title(build_dir):
    """The title in the names a screen reader gives the windows (the game window's own)."""
    return cache_value(build_dir, "NULAJKA_SPOKEN_TITLE")
