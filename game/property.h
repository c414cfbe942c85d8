#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace nulajka {

// One observable property of a control: the rules write it, the window (or a test) listens.
// Listeners hear every change as it happens, in order; writing the value a property already
// holds is no change and is not reported.
template<typename T>
class Property
{
public:
    using Listener = std::function<void(const T &)>;

    explicit Property(T initial)
        : value_(std::move(initial))
    {
    }
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;

    const T &get() const { return value_; }
    operator const T &() const { return value_; }

    void set(T value)
    {
        value = constrain(std::move(value));
        if (value == value_)
            return;
        value_ = std::move(value);
        for (const Listener &listener : listeners_)
            listener(value_);
    }
    Property &operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    void observe(Listener listener) { listeners_.push_back(std::move(listener)); }

protected:
    virtual T constrain(T value) const { return value; }

private:
    T value_;
    std::vector<Listener> listeners_;
};

using Text = Property<std::string>;
using Flag = Property<bool>;

// An integer held inside a range: a value outside it reads back as the nearest end.
class RangedInt : public Property<int>
{
public:
    RangedInt(int minimum, int maximum, int initial)
        : Property<int>(std::clamp(initial, minimum, maximum))
        , minimum_(minimum)
        , maximum_(maximum)
    {
    }
    using Property<int>::operator=;
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

protected:
    int constrain(int value) const override { return std::clamp(value, minimum_, maximum_); }

private:
    int minimum_;
    int maximum_;
};

// A periodic timer as the rules see it: just an enabled flag and an interval. Whoever drives
// time (the window's real timers, a test's virtual clock) listens to the flag: a change to
// true starts a full, fresh interval, a change to false drops what had passed. Enabling an
// enabled timer is no change, so it does not restart it.
class Timer
{
public:
    explicit Timer(int intervalMs)
        : interval_(intervalMs)
    {
    }
    Flag enabled { false };
    int interval() const { return interval_; }

private:
    int interval_;
};

} // namespace nulajka
