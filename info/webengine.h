#pragma once

#include "browserengine.h"

namespace nulajka {

// Prepares the process for the web engine of the help window. Call it in main() before the
// QApplication is created: it sets what Chromium reads from the environment while the program
// still runs a single thread, keeps the engine's console output quiet and its shader cache off
// the disk.
void prepareWebEngine();

// The help window's engine: Qt WebEngine, built as a plugin of its own and loaded when the
// first engine is created, so the program does not load the engine's libraries at start-up.
BrowserEngineFactory webEngineFactory();

} // namespace nulajka
