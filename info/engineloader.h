#pragma once

#include "info/browserengine.h"
#include "info/engineenvironment.h"

#include <QByteArray>
#include <functional>

class QObject;

namespace nulajka {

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
