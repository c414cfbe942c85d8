#pragma once

#include "core/property.h"

namespace nulajka {

// A periodic timer as the rules see it: just an enabled flag and an interval. Whoever drives
// time (the window's real timers, a test's virtual clock) listens to the flag: a change to
// true starts a full, fresh interval, a change to false drops what had passed. Enabling an
// enabled timer is no change, so it does not restart it.
class Timer
{
public:
    explicit Timer(int intervalMs)
        : interval_(intervalMs)
    { }
    Flag enabled { false };
    int interval() const { return interval_; }
    // Off and on again: a full, fresh interval starts now, running or not before.
    void restart()
    {
        enabled = false;
        enabled = true;
    }

private:
    int interval_;
};

} // namespace nulajka
