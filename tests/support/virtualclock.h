#pragma once

#include "core/property.h"
#include "core/timer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace nulajka::testing {

// Time for the rules without waiting: timers attached here fire when advance() carries the
// clock past their due time, in order of due time (ties in the order they were attached).
class VirtualClock
{
public:
    using Millis = std::int64_t;

    VirtualClock() = default;
    VirtualClock(const VirtualClock &) = delete;
    VirtualClock &operator=(const VirtualClock &) = delete;

    // The timer must outlive the clock, or be detached by the clock's end.
    void attach(const Timer &timer, std::function<void()> onTimeout)
    {
        const std::size_t index = entries_.size();
        entries_.push_back({ &timer, std::move(onTimeout), std::nullopt, {} });
        if (timer.enabled)
            entries_[index].due = now_ + timer.interval();
        entries_[index].switched = timer.enabled.observe([this, index](bool enabled) {
            Entry &entry = entries_[index];
            entry.due
                = enabled ? std::optional<Millis>(now_ + entry.timer->interval()) : std::nullopt;
        });
    }

    Millis now() const { return now_; }

    // Moves time forward by `span`, firing every timer that falls due on the way.
    void advance(Millis span)
    {
        const Millis end = now_ + span;
        while (Entry *next = nextDue(end)) {
            now_ = *next->due;
            next->due = now_ + next->timer->interval();
            next->onTimeout();
        }
        now_ = end;
    }

    // Time left until the timer fires, if it runs.
    std::optional<Millis> remaining(const Timer &timer) const
    {
        for (const Entry &entry : entries_)
            if (entry.timer == &timer && entry.due)
                return *entry.due - now_;
        return std::nullopt;
    }

private:
    struct Entry
    {
        const Timer *timer;
        std::function<void()> onTimeout;
        std::optional<Millis> due;
        Subscription switched;
    };

    Entry *nextDue(Millis end)
    {
        Entry *best = nullptr;
        for (Entry &entry : entries_)
            if (entry.due && *entry.due <= end && (!best || *entry.due < *best->due))
                best = &entry;
        return best;
    }

    std::vector<Entry> entries_;
    Millis now_ = 0;
};

} // namespace nulajka::testing
