#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nulajka {

// Keeps one listener of an observable value listening: destroying it (or reset()) ends the
// listening, and moving it hands the listener on. It may outlive the value it listens to.
class [[nodiscard]] Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end)
        : end_(std::move(end))
    { }
    Subscription(Subscription &&other) noexcept
        : end_(std::exchange(other.end_, nullptr))
    { }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { reset(); }

    // Ends the listening now; a listener ended while a change is being delivered does not
    // hear it if its turn has not yet come.
    void reset()
    {
        if (std::function<void()> end = std::exchange(end_, nullptr))
            end();
    }

private:
    std::function<void()> end_;
};

// One observable value: the rules write it, the window (or a test) listens. Writing the value
// it already holds is no change and is not reported.
//
// Every change reaches every listener, in the order the listeners subscribed and, for each
// listener, in the order the changes were made; a listener is handed the value of the change
// it hears, while get() always gives the latest. Listeners may subscribe, unsubscribe and write
// the value while a change is delivered:
// - a change written then is delivered once the current one has reached every listener;
// - a listener subscribed then hears the changes after the current one;
// - a listener unsubscribed then hears nothing more, not even the current change if its turn
//   has not yet come.
// A listener that throws ends the delivery: the listeners after it and the changes written
// during the delivery are not heard, and the exception reaches whoever wrote the value.
// A listener must not destroy the value it listens to.
template<typename T> class Property
{
public:
    using Listener = std::function<void(const T &)>;

    Property()
        : value_()
    { }
    explicit Property(T initial)
        : value_(std::move(initial))
    { }
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;

    const T &get() const { return value_; }
    operator const T &() const { return value_; }

    void set(T value)
    {
        if (constraint_)
            value = constraint_(std::move(value));
        if (value == value_)
            return;
        value_ = std::move(value);
        pending_.push_back(value_);
        if (delivering_)
            return;
        delivering_ = true;
        struct Done
        {
            Property &property;
            ~Done()
            {
                property.delivering_ = false;
                property.pending_.clear();
            }
        } done { *this };
        for (std::size_t next = 0; next < pending_.size(); ++next) {
            const T change = pending_[next];
            const std::vector<std::shared_ptr<Entry>> listeners = listeners_->entries;
            for (const std::shared_ptr<Entry> &entry : listeners)
                if (entry->listening)
                    entry->listener(change);
        }
    }
    Property &operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    // Listening changes nothing the value holds, so a read-only view of it can be listened to.
    Subscription observe(Listener listener) const
    {
        auto entry = std::make_shared<Entry>(Entry { std::move(listener), true });
        listeners_->entries.push_back(entry);
        return Subscription(
            [list = std::weak_ptr<List>(listeners_), weak = std::weak_ptr<Entry>(entry)] {
                const std::shared_ptr<Entry> ended = weak.lock();
                if (!ended)
                    return;
                ended->listening = false;
                if (const std::shared_ptr<List> listeners = list.lock())
                    std::erase(listeners->entries, ended);
            });
    }

protected:
    // For values held within limits: every value written passes through `constraint` first.
    Property(T initial, std::function<T(T)> constraint)
        : value_(constraint(std::move(initial)))
        , constraint_(std::move(constraint))
    { }

private:
    struct Entry
    {
        Listener listener;
        bool listening;
    };
    // Shared with the subscriptions, which may outlive the value; a delivery works on a copy
    // of the list, which keeps a listener alive that is unsubscribed while it runs.
    struct List
    {
        std::vector<std::shared_ptr<Entry>> entries;
    };

    T value_;
    std::function<T(T)> constraint_;
    std::shared_ptr<List> listeners_ = std::make_shared<List>();
    std::vector<T> pending_;
    bool delivering_ = false;
};

using Flag = Property<bool>;

// An integer held inside a range: a value outside it reads back as the nearest end.
class RangedInt final : public Property<int>
{
public:
    RangedInt(int minimum, int maximum, int initial)
        : Property<int>(
            initial, [minimum, maximum](int value) { return std::clamp(value, minimum, maximum); })
    { }
    using Property<int>::operator=;
};

} // namespace nulajka
