"""A private X server with a window manager, for the tests that need a real desktop."""
import os
import subprocess
import time


def x(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def running(process):
    """True while a program a test started runs; one that has ended fails the test at once."""
    code = process.poll()
    if code is not None:
        raise AssertionError(f"the game ended with exit status {code}")
    return True


def stop(process):
    """Ends a process started by a test, if it still runs: asked first, then killed."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Desktop:
    """A private Xvfb with openbox, torn down with everything started on it."""

    def __init__(self):
        self.server = self.wm = None
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def start(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-noreset",
             "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while "window id" not in x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
            if time.monotonic() > deadline:
                raise RuntimeError("openbox did not start")
            time.sleep(0.05)

    def close(self):
        for process in (self.wm, self.server):
            stop(process)
