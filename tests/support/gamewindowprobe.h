#pragma once

#include "game/gamekeys.h"
#include "game/gamewindow.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/namedcontrols.h"
#include "tests/support/virtualclock.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <utility>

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
    // The window's keys.
    GameKeys &keys() { return *window_.keys_; }

    // From now on the game's timers and the keys' pause after a game run on `clock` instead of
    // the window's real timers, which stop for good. The clock must outlive the window, or the
    // window must not run a game while the clock is gone.
    void useVirtualClock(VirtualClock &clock)
    {
        window_.clockTimer_.reset();
        window_.roundTimer_.reset();
        window_.endPauseTimer_.reset();
        GameRules &rules = window_.rules_;
        clock.attach(rules.clockTick(), [&rules] { rules.tick(); });
        clock.attach(rules.roundLimit(), [&rules] { rules.roundTimeUp(); });
        GameKeys &keys = *window_.keys_;
        clock.attach(keys.endPause(), [&keys] { keys.endPauseOver(); });
    }

    // The window's controls, to click and read as a player would.
    const GameWindowControls &controls() const { return window_; }

    // The window's real timers, while they drive the game (until useVirtualClock()).
    const QTimer &clockTimer() const { return timerOf(*window_.clockTimer_); }
    const QTimer &roundTimer() const { return timerOf(*window_.roundTimer_); }

    // Divides the intervals of the game's real timers started from now on: 100 plays a
    // 20-second round in 200 ms.
    void setTimerSpeedUp(int factor)
    {
        setSpeedUp(*window_.clockTimer_, factor);
        setSpeedUp(*window_.roundTimer_, factor);
    }

private:
    GameWindow &window_;
};

// The controls of `window`, for code that needs nothing else of the probe.
inline const GameWindowControls &controlsOf(GameWindow &window)
{
    return GameWindowProbe(window).controls();
}

// The window's controls under the names tests give them: the member's name, "levelButtons[0]"
// for an element, and "bitWeightLabels[0]" to "[7]" for the weights' captions (128 to 1),
// which have no member. In creation order.
template<> inline NamedControls namedControls(GameWindow &window)
{
    const GameWindowControls &ui = controlsOf(window);
    NamedControls named;
    auto add = [&named](const char *name, QObject *control) {
        named.append({ QString::fromLatin1(name), control });
    };
    auto addEach = [&named](const char *name, const auto &controls) {
        for (qsizetype i = 0; i < qsizetype(std::size(controls)); ++i)
            named.append({ QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i), controls[i] });
    };
    add("sadFaceLabel", ui.sadFaceLabel);
    add("bestScoreMessageLabel", ui.bestScoreMessageLabel);
    add("chooseLevelLabel", ui.chooseLevelLabel);
    add("helpHintLabel", ui.helpHintLabel);
    add("levelChoice", ui.levelChoice);
    addEach("levelButtons", ui.levelButtons);
    add("gameArea", ui.gameArea);
    add("levelBox", ui.levelBox);
    add("levelLabel", ui.levelLabel);
    add("stageBox", ui.stageBox);
    add("stageLabel", ui.stageLabel);
    add("clearBitsButton", ui.clearBitsButton);
    add("targetBox", ui.targetBox);
    add("targetLabel", ui.targetLabel);
    add("bestScoreBox", ui.bestScoreBox);
    add("bestScoreLabel", ui.bestScoreLabel);
    add("scoreBox", ui.scoreBox);
    add("scoreLabel", ui.scoreLabel);
    add("bitsBox", ui.bitsBox);
    addEach("bitButtons", ui.bitButtons);
    add("clockBox", ui.clockBox);
    add("clockBar", ui.clockBar);
    add("clickedValueBox", ui.clickedValueBox);
    add("clickedValueLabel", ui.clickedValueLabel);
    add("giveUpButton", ui.giveUpButton);
    add("pauseButton", ui.pauseButton);
    add("bitWeightsBox", ui.bitWeightsBox);
    addEach(
        "bitWeightLabels", ui.bitWeightsBox->findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
    add("mottoBox", ui.mottoBox);
    add("mottoLabel", ui.mottoLabel);
    add("mottoTailLabel", ui.mottoTailLabel);
    add("gameMenu", ui.gameMenu);
    add("quitAction", ui.quitAction);
    add("helpMenu", ui.helpMenu);
    add("helpAction", ui.helpAction);
    add("aboutAction", ui.aboutAction);
    add("announcer", ui.announcer);
    return named;
}

} // namespace nulajka::testing
