#pragma once

#include "core/property.h"
#include "framework/keyplace.h"
#include "game/gamerules.h"

#include <QElapsedTimer>
#include <QObject>
#include <array>
#include <chrono>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace nulajka {

// What the game window lets its keys do: the buttons they may click and the line they may ask
// for.
struct GameKeyTargets
{
    std::array<QAbstractButton *, GameRules::Levels> levels; // "1: Pohodička" to "4: Ponížení"
    std::array<QAbstractButton *, GameRules::BitCount> bits; // 128 to 1
    QAbstractButton *clearBits; // "1->0"
    // Tells a screen reader where the game stands.
    std::function<void()> sayWhereTheGameStands;
};

// The game window's keys for a fast player, beside Tab, Space, Enter and the menus:
// - the first eight keys of the top row, by their place (see keyplace.h), toggle the bits 128
//   to 1 while a game runs, and the first four start the levels while the level choice is usable;
// - Backspace is "1->0";
// - F2 has a screen reader say where the game stands.
// A key clicks the button it stands for, so the rules see exactly what a click does, and a key
// whose button cannot be clicked now does nothing. Keys act only while the window has the
// keyboard and the focus is on a push button or nowhere (never in a control that takes text);
// while a modal window is open the window gets no keys at all. Shift and Caps Lock do not
// matter; a key held with Ctrl, Alt, AltGr or the Super key does nothing, and a key held down
// acts once.
//
// For a short pause after a game ends the level keys start nothing: a player racing the clock
// types bits right up to the end, and the key meant for the last round would otherwise wipe out
// the end screen and its spoken line with a new game. A click on a level button still starts one
// at once, as nobody clicks a button that was not there a moment ago by accident.
class GameKeys : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds EndPause { 1000 };

    GameKeys(QWidget &window, const GameRules &rules, GameKeyTargets targets);

    // The native key codes the keys are placed by: the window system's unless a test chooses.
    void setKeyCodes(KeyCodes codes) { codes_ = codes; }
    // How long the level keys wait after a game's end; tests shorten it.
    void setEndPause(std::chrono::milliseconds pause) { endPause_ = pause; }

    // The button that a press of this key clicks now, if any.
    QAbstractButton *buttonFor(const QKeyEvent &event) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isAutoRepeat(const QKeyEvent &press) const;
    bool levelKeysPaused() const;
    bool handle(QKeyEvent &event);

    QWidget &window_;
    GameKeyTargets targets_;
    KeyCodes codes_;
    Subscription endWatch_;
    QElapsedTimer sinceEnd_;
    std::chrono::milliseconds endPause_ = EndPause;
    // The key released last and when. X11 repeats a held key as a release and a press of the
    // same moment, and Qt marks the pair as a repeat only when the press has arrived by the
    // time it handles the release.
    quint32 releasedCode_ = 0;
    quint64 releasedAt_ = 0;
};

} // namespace nulajka
