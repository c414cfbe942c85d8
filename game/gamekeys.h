#pragma once

#include "framework/keyplace.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QKeyEvent;

namespace nulajka {

class GameWindow;

// The game window's keys for a fast player, beside Tab, Space, Enter and the menus' access keys:
// - the first eight keys of the top row, by their place (see keyplace.h), toggle the bits 128
//   to 1 while a game runs, and the first four start the levels while the level choice is usable;
// - Backspace is "1->0";
// - F1 is the menu command "Nápověda (online)", shown beside it in the menu.
// A key clicks the button it stands for, so the rules see exactly what a click does, and a key
// whose button cannot be clicked now does nothing. Keys act only while the window has the
// keyboard and the focus is on a push button or nowhere (never in a control that takes text);
// while a modal window is open the window gets no keys at all. Shift and Caps Lock do not
// matter; a key held with Ctrl, Alt, AltGr or the Super key does nothing, and a key held down
// acts once.
class GameKeys : public QObject
{
    Q_OBJECT

public:
    explicit GameKeys(GameWindow &window);

    // The native key codes the keys are placed by: the window system's unless a test chooses.
    void setKeyCodes(KeyCodes codes) { codes_ = codes; }

    // The button that a press of this key clicks now, if any.
    QAbstractButton *buttonFor(const QKeyEvent &event) const;

    // How a screen reader is told the key of the bit at `index` (0 for the bit of 128).
    static QString bitKeyName(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isAutoRepeat(const QKeyEvent &press) const;

    GameWindow &window_;
    KeyCodes codes_;
    // The key released last and when. X11 repeats a held key as a release and a press of the
    // same moment, and Qt marks the pair as a repeat only when the press has arrived by the
    // time it handles the release.
    quint32 releasedCode_ = 0;
    quint64 releasedAt_ = 0;
};

} // namespace nulajka
