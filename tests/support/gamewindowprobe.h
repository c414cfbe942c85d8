#pragma once

#include "game/gamewindow.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/virtualclock.h"

namespace nulajka::testing {

// What tests, benchmarks and the screenshot tool reach inside a game window, and nothing more:
// the rules' operations (their values are read through GameWindow::rules()), the window's
// controls and its timers. The window keeps all of them private; this probe is its friend.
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
        window_.clockTimer_.reset();
        window_.roundTimer_.reset();
        GameRules &rules = window_.rules_;
        clock.attach(rules.clockTick(), [&rules] { rules.tick(); });
        clock.attach(rules.roundLimit(), [&rules] { rules.roundTimeUp(); });
    }

    // The window's controls, to click and read as a player would.
    const GameWindowControls &controls() const { return window_; }

    // The window's real timers, while they drive the game (until useVirtualClock()).
    const QTimer &clockTimer() const { return timerOf(*window_.clockTimer_); }
    const QTimer &roundTimer() const { return timerOf(*window_.roundTimer_); }

    // Divides the intervals of the game's real timers started from now on: 100 plays a
    // 20-second round in 200 ms.
    void setTimerSpeedUp(int factor) { window_.setTimerSpeedUp(factor); }

private:
    GameWindow &window_;
};

// The controls of `window`, for code that needs nothing else of the probe.
inline const GameWindowControls &controlsOf(GameWindow &window)
{
    return GameWindowProbe(window).controls();
}

} // namespace nulajka::testing
