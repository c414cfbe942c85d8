"""Waiting on and walking the accessibility tree, for the tests that read it through AT-SPI."""
import os
import shutil
import subprocess
import tempfile
import time

from gi.repository import GLib

from desktop import running, stop


def pump(seconds=0.0):
    """Runs the GLib loop that delivers AT-SPI events, for at least `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(condition, what, timeout=10.0):
    """The first true value of `condition()`, looked at again until `timeout` seconds pass.
    `what` names it in the failure; where it is a function, it is asked only on giving up, so the
    failure tells what was there at the end of the wait, not at its start."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = condition()
        except GLib.Error as error:
            # A page that is being replaced drops its objects while the tree is read: look again.
            value = None
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {_told(what)}: "
                                     f"{error.message}") from error
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {_told(what)}")
        time.sleep(0.05)


def _told(what):
    return what() if callable(what) else what


def walk(node, depth=0):
    """The node and everything below it, depth first (a web page's tree is cut at 60 levels)."""
    yield node
    if depth > 60:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def application_of(registry_desktop, pid):
    """The application of process `pid` on the accessibility bus, or None while it is not there."""
    for app in registry_desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def start_on_bus(test, program, registry_desktop, prefix="nulajka-", environment=None,
                 unset=("QT_QPA_PLATFORM",), timeout=30):
    """Starts `program` as a screen reader meets it (accessibility on, a private 0700 runtime
    folder, `environment` added and `unset` removed) and waits until it is on the accessibility
    bus. Fetch the registry's desktop before: the bus and registry must be up when the program
    starts, or it never joins. The program is stopped and its folder removed as `test` cleans
    up. Returns the process and its application on the bus."""
    runtime = tempfile.mkdtemp(prefix=prefix)
    os.chmod(runtime, 0o700)
    test.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_RUNTIME_DIR=runtime)
    env.update(environment or {})
    for variable in unset:
        env.pop(variable, None)
    process = subprocess.Popen([program], env=env)
    test.addCleanup(stop, process)
    app = wait_for(lambda: running(process) and application_of(registry_desktop, process.pid),
                   "the game on the accessibility bus", timeout)
    return process, app
