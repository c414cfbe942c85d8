#!/usr/bin/env python3
"""Screenshots of every screen of the game on a desktop compositor, taken by the compositor.

Run by scripts/desktops.sh inside a headless GNOME Shell or KWin session (not by CI: both are
large and slow to start). For each style it starts the program in each state (start screen, a
round, About, the help), waits until the state is reached, has the compositor take a picture of
the whole screen and ends the program with SIGTERM, as a desktop session does; the program must
then end with exit code 0.

    desktops.py gnome|kwin PROBE OUTDIR NAME
"""
import os
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

STATES = ["start", "round", "about", "help"]
STYLES = {"default": {}, "adwaita-dark": {"QT_STYLE_OVERRIDE": "Adwaita-Dark"}}


def shot_gnome(bus, path):
    # The shell answers only callers that own one of the names on its allow-list.
    Gio.bus_own_name_on_connection(bus, "org.gnome.Screenshot", Gio.BusNameOwnerFlags.NONE,
                                   None, None)
    time.sleep(0.2)
    result = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                           "org.gnome.Shell.Screenshot", "Screenshot",
                           GLib.Variant("(bbs)", (False, False, path)), None,
                           Gio.DBusCallFlags.NONE, 20000, None)
    return result.unpack()[0]


def shot_kwin(bus, path):
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    index = fds.append(write_end)
    os.close(write_end)
    # KWin writes the picture before it answers: read it meanwhile, or the pipe fills up.
    chunks = []

    def read_all():
        with os.fdopen(read_end, "rb") as pipe:
            while chunk := pipe.read(1 << 20):
                chunks.append(chunk)

    reader = threading.Thread(target=read_all)
    reader.start()
    result, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
        "CaptureWorkspace", GLib.Variant("(a{sv}h)", ({}, index)), None,
        Gio.DBusCallFlags.NONE, 20000, fds, None)
    info = result.unpack()[0]
    reader.join(20)
    data = b"".join(chunks)
    width, height, stride = info["width"], info["height"], info["stride"]
    # QImage::Format_ARGB32(_Premultiplied) or RGB32: little-endian BGRA rows.
    raw = path + ".bgra"
    with open(raw, "wb") as out:
        for row in range(height):
            out.write(data[row * stride:row * stride + width * 4])
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "bgra:" + raw,
                    "-alpha", "off", path], check=True)
    os.remove(raw)
    return True


def main():
    desktop, probe, outdir, name = sys.argv[1:5]
    os.makedirs(outdir, exist_ok=True)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    shoot = shot_gnome if desktop == "gnome" else shot_kwin
    if desktop == "gnome":
        # The shell starts in its overview, which would show the windows as thumbnails.
        bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties",
                      "Set", GLib.Variant("(ssv)", ("org.gnome.Shell", "OverviewActive",
                                                    GLib.Variant("b", False))),
                      None, Gio.DBusCallFlags.NONE, 10000, None)
        time.sleep(1)
    failures = 0
    for style, extra in STYLES.items():
        for state in STATES:
            env = dict(os.environ, **extra)
            program = subprocess.Popen([probe, "hold", state], env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
            line = program.stdout.readline()
            if not line.startswith("ready"):
                print(f"{name} {style} {state}: not ready ({line.strip()!r})", flush=True)
                failures += 1
                program.kill()
                program.wait()
                continue
            time.sleep(3)  # the help's page, the compositor's frame
            path = os.path.join(outdir, f"{name}-{style}-{state}.png")
            ok = shoot(bus, os.path.abspath(path))
            program.terminate()
            code = program.wait(timeout=30)
            print(f"{name} {style} {state}: picture {'taken' if ok else 'FAILED'},"
                  f" exit code {code}", flush=True)
            failures += (not ok) + (code != 0)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
