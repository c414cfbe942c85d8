#pragma once

#include "info/browserengine.h"

#include <QByteArray>
#include <functional>

class QObject;

namespace nulajka {

// Sets up the process's environment for the web engine of the help window. Call it in main() before
// the QApplication is created, with main's arguments where the program has them: it sets what
// Chromium and Qt read from the environment while the program still runs a single thread (its
// flags, Czech for its own pages, page content for screen readers, and on X11 the software
// drawing of the page without any OpenGL), keeps the engine's console output quiet and its
// shader cache off the disk. Nothing later changes the environment. What the user has set in the
// environment stays: the program's flags go before the user's, and a variable the user set is
// left as it is.
void setWebEngineEnvironment(int argc = 0, char **argv = nullptr);

// The engine's command line flags: the program's, then those the user gave (userFlags, the
// value of QTWEBENGINE_CHROMIUM_FLAGS), which thus win where both give the same flag. A flag the
// user gave is not given again.
QByteArray engineFlags(const QByteArray &userFlags, bool root);

// Ahead of the help's first opening, without holding up the game: makes the graphics context
// the engine shares and loads the engine's libraries, both on a worker thread. Call it on the
// user-interface thread; a second call loads nothing again. It does not start the engine.
// whenLoaded, if given, is called on the user-interface thread once the libraries are in (or
// could not be loaded: the engine's creation then says why), unless context has gone by then.
// The calls wait in a queue of the loader's own, emptied through a queued call on the
// application object: a debugger or a call graph loses the road there.
void loadWebEngineInBackground(QObject *context = nullptr, std::function<void()> whenLoaded = {});

// The help window's engine: Qt WebEngine, built as a plugin of its own and loaded when the
// first engine is created (or earlier by loadWebEngineInBackground()), so the program does not load
// the engine's libraries at start-up.
BrowserEngineFactory webEngineFactory();

} // namespace nulajka
