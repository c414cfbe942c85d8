/*
 * Converts between native key codes and places in the top row, and remembers the last release to
 * recognise repeats. The forward and reverse conversions share the same first codes, so they stay
 * inverses of each other.
 */
#include "framework/keyplace.h"

#include <QKeyEvent>

namespace nulajka {

namespace {

constexpr int TopRowKeys = 10;

// The native code of the row's first key, "1" on a US keyboard.
constexpr quint32 FirstXkbCode = 10;
constexpr quint32 FirstWindowsScanCode = 2;

int placeInRun(quint32 code, quint32 first)
{
    // With first 10, code 19 gives place 10 and code 20 gives 0.
    return code >= first && code < first + TopRowKeys ? int(code - first) + 1 : 0;
}

int placeOfDigit(const QKeyEvent &event)
{
    if (event.modifiers() & Qt::KeypadModifier)
        return 0;
    const int key = event.key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_1 + 1;
    // Qt::Key_0 sorts before Qt::Key_1, but the key ends the row, so it needs its own case.
    return key == Qt::Key_0 ? TopRowKeys : 0;
}

} // namespace

KeyCodes keyCodesOfPlatform(const QString &platformName)
{
    // Qt's xcb and wayland platforms both hand on the XKB key code; "wayland-egl" and the
    // like are the wayland platform too.
    if (platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland")))
        return KeyCodes::Xkb;
    if (platformName == QLatin1String("windows"))
        return KeyCodes::WindowsScanCodes;
    return KeyCodes::None;
}

int topRowPlace(const QKeyEvent &event, KeyCodes codes)
{
    const quint32 code = event.nativeScanCode();
    if (code == 0 || codes == KeyCodes::None)
        return placeOfDigit(event);
    // Once there is a native code the digit is not consulted: a key outside the row gives 0
    // whatever it types.
    return placeInRun(code, codes == KeyCodes::Xkb ? FirstXkbCode : FirstWindowsScanCode);
}

quint32 topRowCode(int place, KeyCodes codes)
{
    if (place < 1 || place > TopRowKeys || codes == KeyCodes::None)
        return 0;
    // Place 3 gives 12 for XKB and 4 for Windows.
    return (codes == KeyCodes::Xkb ? FirstXkbCode : FirstWindowsScanCode) + quint32(place) - 1;
}

void KeyRepeats::released(const QKeyEvent &release)
{
    releasedCode_ = release.nativeScanCode();
    releasedAt_ = release.timestamp();
}

bool KeyRepeats::isRepeat(const QKeyEvent &press) const
{
    // Only the latest release is compared. The zero checks also keep a press without a code from
    // matching the initial, empty record.
    return press.isAutoRepeat()
        || (press.nativeScanCode() != 0 && press.nativeScanCode() == releasedCode_
            && press.timestamp() != 0 && press.timestamp() == releasedAt_);
}

} // namespace nulajka
