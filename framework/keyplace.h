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

} // namespace nulajka
