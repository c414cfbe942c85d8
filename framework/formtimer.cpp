/*
 * Drives a Timer's handler from a QTimer that follows the Timer's enabled value, with its interval
 * divided by a factor shared by all form timers.
 */
#include "formtimer.h"

#include "errorbox.h"

#include <algorithm>

namespace nulajka {

namespace {
int speedUp = 1;
}

void FormTimer::setSpeedUp(int factor)
{
    speedUp = std::max(factor, 1);
}

FormTimer::FormTimer(Timer &timer, std::function<void()> onTimeout, QObject *parent)
    : QObject(parent)
    , baseInterval_(timer.interval())
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(false);
    // An interval of 50 at factor 100 divides to 0, which would fire on every event loop pass; 1
    // ms is the floor.
    timer_.setInterval(std::max(baseInterval_ / speedUp, 1));
    connect(&timer_, &QTimer::timeout, this, guarded(std::move(onTimeout)));
    auto apply = [this](bool enabled) {
        if (enabled) {
            // Worked out again at each start, so a changed factor takes effect here.
            timer_.setInterval(std::max(baseInterval_ / speedUp, 1));
            timer_.start();
        }
        else {
            timer_.stop();
        }
    };
    timer.enabled.observe(apply);
    apply(timer.enabled);
}

} // namespace nulajka
