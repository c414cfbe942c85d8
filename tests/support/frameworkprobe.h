#pragma once

#include "framework/modaldialog.h"
#include "framework/qttimerdriver.h"

#include <QTimer>

namespace nulajka::testing {

// What tests read and do inside framework pieces and the program itself never asks for: the real
// timer behind a timer driver, its speed, how often a modal dialog has opened and whether it is
// getting ready to open. The classes keep all of them private; this probe is their friend.
class FrameworkProbe
{
public:
    static const QTimer &timerOf(const QtTimerDriver &driver) { return driver.timer_; }
    static void setSpeedUp(QtTimerDriver &driver, int factor) { driver.setSpeedUp(factor); }
    static int openingsOf(const ModalDialog &dialog) { return dialog.openings_; }
    static bool gettingReady(const ModalDialog &dialog) { return dialog.gettingReady_; }
};

// The Qt timer a driver runs: its state, interval, remaining time and type.
inline const QTimer &timerOf(const QtTimerDriver &driver)
{
    return FrameworkProbe::timerOf(driver);
}

// Divides every interval `driver` starts from now on: 100 plays a 20-second round in 200 ms.
inline void setSpeedUp(QtTimerDriver &driver, int factor)
{
    FrameworkProbe::setSpeedUp(driver, factor);
}

// How often `dialog` has opened so far.
inline int openingsOf(const ModalDialog &dialog)
{
    return FrameworkProbe::openingsOf(dialog);
}

// Whether `dialog` was asked to open and waits to be ready: it is not on the screen yet, but will
// be.
inline bool gettingReady(const ModalDialog &dialog)
{
    return FrameworkProbe::gettingReady(dialog);
}

} // namespace nulajka::testing
