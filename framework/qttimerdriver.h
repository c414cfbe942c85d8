#pragma once

#include "core/property.h"
#include "core/timer.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace nulajka {

namespace testing {
class FrameworkProbe;
}

// Drives one of the rules' timers with a real, precise Qt timer. The rules' enabled flag is
// the switch: turning it on starts a full, fresh interval, turning it off stops the timer.
// Precise timers matter here: Qt's default coarse timers let a 20-second interval drift by
// up to half a second, which would end rounds unfairly.
class QtTimerDriver : public QObject
{
    Q_OBJECT

public:
    QtTimerDriver(const Timer &timer, std::function<void()> onTimeout, QObject *parent = nullptr);

private:
    friend class testing::FrameworkProbe; // reads the timer's state and speeds it up

    // Divides every interval started from now on; only tests speed the game up this way.
    void setSpeedUp(int factor);

    QTimer timer_;
    int baseInterval_;
    int speedUp_ = 1;
    Subscription switch_;
};

} // namespace nulajka
