#pragma once

#include "game/gamewindow.h"
#include "tests/support/virtualclock.h"

namespace nulajka::testing {

// What tests, benchmarks and the screenshot tool reach inside a game window, and nothing more:
// the rules' operations (their values are read through GameWindow::rules()) and the window's
// time. The window keeps its members private; this probe is its friend.
class GameWindowProbe
{
public:
    explicit GameWindowProbe(GameWindow &window)
        : window_(window)
    { }

    // The rules with their operations, to play the game without its controls.
    GameRules &rules() { return window_.rules_; }

    // From now on the game's timers run on `clock` instead of the window's real timers, which
    // stop for good. The clock must outlive the window, or the window must not run a game
    // while the clock is gone.
    void useVirtualClock(VirtualClock &clock)
    {
        window_.clockTimer.reset();
        window_.roundTimer.reset();
        GameRules &rules = window_.rules_;
        clock.attach(rules.clockTick(), [&rules] { rules.tick(); });
        clock.attach(rules.roundLimit(), [&rules] { rules.roundTimeUp(); });
    }

private:
    GameWindow &window_;
};

} // namespace nulajka::testing
