#pragma once

#include <cstdint>
#include <functional>

namespace nulajka {

// Where the number to convert comes from. The rules ask for one target per round.
class TargetDraw
{
public:
    virtual ~TargetDraw() = default;
    // A number from 0 to 254; 255 is never a target.
    virtual int draw() = 0;
};

// Milliseconds since midnight UTC, 0 .. 86 399 999.
std::uint32_t utcMillisecondOfDay();

// The game's own draw: right before every draw the generator is seeded afresh from the time
// of day, so a target is a pure function of the millisecond in which it is drawn.
class ClockSeededDraw : public TargetDraw
{
public:
    using Clock = std::function<std::uint32_t()>;
    explicit ClockSeededDraw(Clock millisecondOfDay = utcMillisecondOfDay);
    int draw() override;

    // The target drawn in the given millisecond of the day.
    static int drawForSeed(std::uint32_t millisecondOfDay);

private:
    Clock clock_;
};

} // namespace nulajka
