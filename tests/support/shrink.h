#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace nulajka::testing {

// Shortens a failing event sequence: drops ever shorter runs of events as long as the rest
// still fails, cutting it after its first failure each time. Ends with a sequence from which no
// single event can be dropped, or with the shortest found once `replaysLeft` replays are spent
// (a count, not a time, so that the result does not depend on how fast the machine is; the
// caller's budget shrinks by what was spent, so several passes can share it).
//
// `drop(events, from, count)` returns the events without [from, from + count);
// `replay(events)` plays them and returns how many were played up to and including the first
// that failed, or nothing when they all pass.
template<class Event, class Drop, class Replay>
std::vector<Event> shrink(
    std::vector<Event> events, Drop drop, Replay replay, std::size_t &replaysLeft)
{
    for (std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);; chunk /= 2) {
        for (std::size_t from = 0; from < events.size();) {
            if (replaysLeft == 0)
                return events;
            --replaysLeft;
            std::vector<Event> candidate = drop(events, from, chunk);
            const std::optional<std::size_t> failedAfter
                = candidate.size() < events.size() ? replay(candidate) : std::nullopt;
            if (failedAfter) {
                candidate.resize(*failedAfter);
                events = std::move(candidate);
            } else {
                from += chunk;
            }
        }
        if (chunk == 1)
            return events;
    }
}

// The events without those in [from, from + count).
template<class Event>
std::vector<Event> erased(std::vector<Event> events, std::size_t from, std::size_t count)
{
    const auto first = events.begin() + static_cast<std::ptrdiff_t>(from);
    events.erase(first, first + static_cast<std::ptrdiff_t>(std::min(count, events.size() - from)));
    return events;
}

} // namespace nulajka::testing
