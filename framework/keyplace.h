#pragma once

#include <QString>

class QKeyEvent;

namespace nulajka {

// Keys of the keyboard's top row by their place rather than by what they type, so that one
// binding serves every layout: the key that types "1" on a US or German keyboard types "+" on a
// Czech or Slovak one (its "1" needs Shift) and "&" on a French one. The place comes from the
// key's native code, which the window system gives apart from the layout:
// - on X11 and Wayland (XKB), the X key code: the evdev code + 8, so 10 to 19 for the row's
//   ten keys "1" to "0";
// - on Windows, the keyboard's set 1 scan code: 2 to 11.
// A key event without a native code (synthetic events of test tools and assistive technologies)
// or from another window system is placed by its digit, the US layout's characters.
enum class KeyCodes {
    Xkb,
    WindowsScanCodes,
    None,
};

// The key codes of the window system the application runs on, by its platform's name.
KeyCodes keyCodesOfPlatform(const QString &platformName);

// The place of the key in the top row, 1 to 10 from the left, or 0 for any other key (the
// numeric keypad's digits included).
int topRowPlace(const QKeyEvent &event, KeyCodes codes);

// The native code of the top row's key at `place` (1 to 10), as the window system gives it, or
// 0 where it gives none (KeyCodes::None, or a place off the row): what a tool that sends the
// key as the keyboard would needs.
quint32 topRowCode(int place, KeyCodes codes);

// Tells the presses of a key held down from new presses, where the window system leaves that to
// the program: X11 repeats a held key as a release and a press of the same moment, and Qt marks
// the pair as a repeat only when the press has arrived by the time it handles the release. So a
// press of the key just released, with the very same time, is taken for a repeat. A time of 0 is
// never taken for one: while a screen reader listens, Qt holds every key until the reader has
// seen it and then sends on a copy that carries no time, and a second press of the same key would
// look like a repeat and be lost.
// Platform workaround, listed in docs/workarounds.md.
class KeyRepeats
{
public:
    // To be told every release, before the press that follows it.
    void released(const QKeyEvent &release);
    bool isRepeat(const QKeyEvent &press) const;

private:
    quint32 releasedCode_ = 0;
    quint64 releasedAt_ = 0;
};

} // namespace nulajka
