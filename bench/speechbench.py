#!/usr/bin/python3
"""Speech latency: from a bit's key to the game's line reaching the synthesizer, with Orca.

A player racing the clock presses a key and waits for the game's line. Orca (43) speaks its own
echo of the key first ("á") and queues the game's line behind it; with the echo off for the game,
the line goes to the synthesizer at once. This program measures both, with speech played in real
time: a private PipeWire (pipewire, wireplumber, pipewire-pulse) with a null sink, and
speech-dispatcher playing to it through PulseAudio, so that a line waits for the one before it
as it does on a player's desktop. Orca runs in Czech with its default settings, once as it comes
and once with "Oznamovat klávesy" off for the game alone (Orca's settings for one application),
under openbox on a private Xvfb with the Czech layout.

For each press of the key of bit 1 ("á"), one figure: from just before the key is sent (xdotool)
to speech-dispatcher's log line handing the game's line ("1." or "0.") to espeak-ng; also to the
first line handed over after the key (the echo, where there is one). Prints medians and the
95th percentile against the goal; fails on no figure.

Run inside a D-Bus session:
    dbus-run-session -- bench/speechbench.py PATH_TO_Nulajka2 [presses]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
import atspiwait  # noqa: E402
from desktop import Desktop, stop, x  # noqa: E402
from tst_orca import SpeakingOrca  # noqa: E402

GOAL_MS = 300  # with the echo off for the game
KEY = "aacute"  # the key of bit 1 on the Czech layout
LEVEL_KEY = "ecaron"  # level 2: the line is the bit's state alone
PAUSE = 2.5  # s between presses: every line said to its end


class RealTimeAudio:
    """PipeWire with a null sink and its PulseAudio server, in a private runtime folder."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="nulajka-audio-")
        os.chmod(self.runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, PIPEWIRE_RUNTIME_DIR=self.runtime)
        self.processes = []

        def start(program, leaves):
            self.processes.append(subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            atspiwait.wait_for(lambda: os.path.exists(os.path.join(self.runtime, leaves)),
                               program + " to listen", 20.0)

        # The session manager and the PulseAudio server connect to a running PipeWire.
        start("pipewire", "pipewire-0")
        start("wireplumber", "pipewire-0")
        start("pipewire-pulse", os.path.join("pulse", "native"))
        subprocess.run(["pw-cli", "create-node", "adapter",
                        "{ factory.name=support.null-audio-sink node.name=nulajka-null "
                        "media.class=Audio/Sink object.linger=true audio.position=[FL FR] }"],
                       env=env, check=True, capture_output=True)
        # Streams play once the session manager has made the null sink the default one.
        atspiwait.wait_for(
            lambda: re.search(r"\*\s+\d+\. nulajka-null",
                              subprocess.run(["wpctl", "status"], env=env, capture_output=True,
                                             text=True).stdout),
            "the null sink as the default", 20.0)

    def close(self):
        for process in reversed(self.processes):
            stop(process)
        shutil.rmtree(self.runtime, ignore_errors=True)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def measure(program, presses, no_key_echo):
    audio = RealTimeAudio()
    orca = game = None
    try:
        orca = SpeakingOrca("cs_CZ.UTF-8", "cs", runtime=audio.runtime,
                            no_key_echo=os.path.basename(program) if no_key_echo else None)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_RUNTIME_DIR=os.path.join(audio.runtime, "game"))
        os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
        env.pop("QT_QPA_PLATFORM", None)
        game = subprocess.Popen([program], env=env)
        window = atspiwait.wait_for(lambda: windows(game.pid), "the game window", 30.0)
        x("xdotool", "windowactivate", "--sync", window)
        time.sleep(2.0)  # Orca says the window's name
        samples, echoes = [], []
        started = None
        while len(samples) < presses:
            if started is None or time.time() - started > 15.0:
                # A new game once the last has run out (level keys wait a second after its end).
                if started is not None:
                    atspiwait.wait_for(lambda: any(text.startswith("Čas vypršel")
                                                   for _, text in orca.said_at()[ended:]),
                                       "the round to run out", 30.0)
                    time.sleep(1.5)
                ended = len(orca.said_at())
                x("xdotool", "key", LEVEL_KEY)
                started = time.time()
                time.sleep(PAUSE)
            before = len(orca.said_at())
            sent = time.time()
            x("xdotool", "key", KEY)
            time.sleep(PAUSE)
            after = orca.said_at()[before:]
            line = next((when for when, text in after if text in ("1.", "0.")), None)
            if line is None:
                continue  # the round was solved or ended: no bit line to time
            samples.append((line - sent) * 1000)
            echo = next((when for when, text in after if when >= sent), line)
            if not no_key_echo and echo < line:
                echoes.append((echo - sent) * 1000)
        return samples, echoes
    finally:
        stop(game)
        if orca:
            orca.close()
        audio.close()


def windows(pid):
    for line in x("wmctrl", "-lp").splitlines():
        fields = line.split(None, 4)
        if len(fields) >= 3 and fields[2] == str(pid):
            return fields[0]
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    presses = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    desktop = Desktop()
    try:
        x("setxkbmap", "cz")
        for name, no_key_echo in (("Orca's default settings (key echo on)", False),
                                  ("key echo off for the game", True)):
            samples, echoes = measure(program, presses, no_key_echo)
            print(f"{name}: {len(samples)} presses of the key of bit 1")
            print(f"  key to the game's line at espeak-ng: median {percentile(samples, 0.5):.0f} ms,"
                  f" 95th {percentile(samples, 0.95):.0f} ms, max {max(samples):.0f} ms"
                  + (f" (goal: at most {GOAL_MS} ms)" if no_key_echo else ""))
            if echoes:
                print(f"  key to Orca's echo of it at espeak-ng: median "
                      f"{percentile(echoes, 0.5):.0f} ms")
    finally:
        desktop.close()


if __name__ == "__main__":
    main()
