"""A braille display for tests: what a screen reader writes to braille, as text.

brltty's virtual braille driver ("vr") does not drive hardware: started with
`-b vr -d client:SOCKET` it connects to a program listening on SOCKET, learns the number of cells
from a line "cells N" and then writes a line for every change of the display. Its line
`Visual "…"` holds the text a BrlAPI client (the screen reader) wrote, quoted with backslash
escapes and padded with spaces to the width of the display; that text is what this display keeps.
The other lines (dots, cursor) are not needed to read the text and are dropped.

    display = BrailleDisplay(socket_path, cells=160)
    ... brltty -b vr -d client:SOCKET ..., a screen reader using BrlAPI ...
    display.texts()  # every text shown, oldest first
    display.close()
"""
import os
import socket
import threading


def unquote(quoted):
    """The text of a quoted string as brltty writes it: "a \\"b\\" c" -> a "b" c."""
    if len(quoted) < 2 or quoted[0] != '"' or quoted[-1] != '"':
        return quoted
    text, escaped = [], False
    for char in quoted[1:-1]:
        if escaped or char != "\\":
            text.append(char)
            escaped = False
        else:
            escaped = True
    return "".join(text)


class BrailleDisplay:
    """Listens on a Unix socket for brltty's virtual driver and keeps the texts it shows."""

    def __init__(self, path, cells=160):
        self.path = path
        self.cells = cells
        self._texts = []
        self._lock = threading.Lock()
        self._server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._server.bind(path)
        self._server.listen(1)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while True:
            try:
                connection, _ = self._server.accept()
            except OSError:  # closed
                return
            with connection:
                connection.sendall(b"cells %d\n" % self.cells)
                pending = b""
                while True:
                    try:
                        data = connection.recv(65536)
                    except OSError:
                        break
                    if not data:
                        break
                    *lines, pending = (pending + data).split(b"\n")
                    for line in lines:
                        self._take(line.decode("utf-8", "replace").rstrip("\r"))

    def _take(self, line):
        kind, _, value = line.partition(" ")
        if kind == "Visual":
            with self._lock:
                self._texts.append(unquote(value).rstrip(" "))

    def texts(self):
        """Every text the display has shown, oldest first, without the padding."""
        with self._lock:
            return list(self._texts)

    def close(self):
        try:
            self._server.shutdown(socket.SHUT_RDWR)  # wakes the thread waiting to accept
        except OSError:
            pass
        self._server.close()
        try:
            os.unlink(self.path)
        except FileNotFoundError:
            pass
