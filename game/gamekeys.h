#pragma once

#include "core/property.h"
#include "core/timer.h"
#include "framework/keyplace.h"
#include "game/gamerules.h"

#include <QObject>
#include <array>
#include <chrono>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace nulajka {

// What the game window lets its keys do: the buttons they may click.
struct GameKeyTargets
{
    std::array<QAbstractButton *, GameRules::Levels> levels; // "1: Pohodička" to "4: Ponížení"
    std::array<QAbstractButton *, GameRules::BitCount> bits; // 128 to 1
    QAbstractButton *clearBits; // "1->0"
};

// The game window's keys for a fast player, beside Tab, Space, Enter, the menus and the window's
// commands F1 and F2:
// - the first eight keys of the top row, by their place (see keyplace.h), toggle the bits 128
//   to 1 while a game runs, and the first four start the levels while the level choice is usable;
// - Backspace is "1->0".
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
// at once, as nobody clicks a button that was not there a moment ago by accident. The pause runs
// on a timer as the round does: whoever drives the game's time drives it too.
class GameKeys : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds EndPause { 1000 };

    GameKeys(QWidget &window, const GameRules &rules, GameKeyTargets targets);

    // The native key codes the keys are placed by: the window system's unless a test chooses.
    void setKeyCodes(KeyCodes codes) { codes_ = codes; }

    // Set as a game ends; while it is, the level keys start nothing.
    const Flag &levelKeysPaused() const { return levelKeysPaused_; }
    // Runs from a game's end for EndPause: whoever drives time calls endPauseOver().
    const Timer &endPause() const { return endPause_; }
    void endPauseOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The button that a press of this key clicks now, if any.
    QAbstractButton *buttonFor(const QKeyEvent &event) const;
    bool handle(QKeyEvent &event);

    QWidget &window_;
    GameKeyTargets targets_;
    KeyCodes codes_;
    Flag levelKeysPaused_ { false };
    Timer endPause_ { int(EndPause.count()) };
    Subscription endWatch_;
    KeyRepeats repeats_;
};

} // namespace nulajka
