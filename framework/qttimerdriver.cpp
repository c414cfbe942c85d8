/*
 * Mirrors the enabled flag onto a repeating QTimer, with one lambda serving both later changes and
 * the flag's state at construction.
 */
#include "framework/qttimerdriver.h"

#include "framework/errorbox.h"

#include <algorithm>

namespace nulajka {

QtTimerDriver::QtTimerDriver(const Timer &timer, std::function<void()> onTimeout, QObject *parent)
    : QObject(parent)
    , baseInterval_(timer.interval())
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(false);
    timer_.setInterval(baseInterval_);
    connect(&timer_, &QTimer::timeout, this, guarded(std::move(onTimeout)));
    auto apply = [this](bool enabled) {
        if (enabled) {
            // Whole division can reach 0 (20 / 50), which would fire on every event loop pass.
            timer_.setInterval(std::max(baseInterval_ / speedUp_, 1));
            timer_.start();
        } else {
            timer_.stop();
        }
    };
    switch_ = timer.enabled.observe(apply);
    apply(timer.enabled);
}

void QtTimerDriver::setSpeedUp(int factor)
{
    // Divides at the next switch-on, so never below 1.
    speedUp_ = std::max(factor, 1);
}

} // namespace nulajka
