#pragma once

#include "game/gamewindow.h"
#include "game/targetdraw.h"
#include "info/browserengine.h"

#include <functional>
#include <memory>

namespace nulajka {

// Creates the program's windows in their order (the game window first, then the windows its
// menu opens) and returns the game window, which owns the others.
using WindowFactory = std::function<std::unique_ptr<GameWindow>()>;

// The whole program: prepares Qt, creates the windows, shows the game window and runs until
// it is closed. A failure while the windows are created is shown in the error box and ends
// the program with exit code 1 before any window is shown; a normal end returns 0.
int runProgram(int &argc, char **argv, const WindowFactory &createWindows);

// The game's window set: the game window, drawing its targets from `draw`, which owns the
// windows its menu opens (the About window, and the help window with its engine from
// `engines`, got ready by `prepareEngines` where given). `draw` must outlive the windows.
std::unique_ptr<GameWindow> createGameWindows(
    TargetDraw &draw, BrowserEngineFactory engines, BrowserEnginePreparation prepareEngines = {});

// The game's own window set: targets drawn as seeded from the clock, the help in the web engine,
// whose libraries the first opening loads on a worker thread.
std::unique_ptr<GameWindow> createGameWindows();

// Makes the help's first opening quick without holding up the game, and costs nothing until the
// player reaches for the help: when the pointer enters the menu bar or the keyboard reaches it,
// the web engine's libraries are loaded on a worker thread, and when the menu that holds the help's
// command opens the engine is started (once its libraries are in). The help's command needs none of
// this: given with no warning (by its key), it has the libraries loaded on the worker thread while
// the game's input is held, and starts the engine as the window is shown.
void warmUpHelp(GameWindow &game);

} // namespace nulajka
