#pragma once

#include "framework/modaldialog.h"
#include "framework/qttimerdriver.h"

#include <QTimer>

namespace nulajka::testing {

// What tests read inside framework pieces and the program itself never asks for: the real timer
// behind a timer driver and how often a modal dialog has opened. The classes keep both private;
// this probe is their friend.
class FrameworkProbe
{
public:
    static const QTimer &timerOf(const QtTimerDriver &driver) { return driver.timer_; }
    static int openingsOf(const ModalDialog &dialog) { return dialog.openings_; }
};

// The Qt timer a driver runs: its state, interval, remaining time and type.
inline const QTimer &timerOf(const QtTimerDriver &driver)
{
    return FrameworkProbe::timerOf(driver);
}

// How often `dialog` has opened so far.
inline int openingsOf(const ModalDialog &dialog)
{
    return FrameworkProbe::openingsOf(dialog);
}

} // namespace nulajka::testing
