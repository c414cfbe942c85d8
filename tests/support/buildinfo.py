"""What the tests of the installed program read from the build folder."""
import os


def project_version(build_dir):
    """The version CMake wrote once (the project's), read from the build's cache."""
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:"):
                return line.split("=", 1)[1].strip()
    raise AssertionError("CMAKE_PROJECT_VERSION not in " + build_dir + "/CMakeCache.txt")
