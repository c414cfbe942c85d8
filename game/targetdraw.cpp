#include "game/targetdraw.h"

#include "game/splitmix64.h"

#include <chrono>

namespace nulajka {

namespace {

constexpr std::uint32_t MillisecondsPerDay = 24u * 60u * 60u * 1000u;
constexpr std::uint64_t TargetCount = 255; // 0 .. 254

} // namespace

std::uint32_t utcMillisecondOfDay()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(sinceEpoch.count() % MillisecondsPerDay);
}

ClockSeededDraw::ClockSeededDraw(Clock millisecondOfDay)
    : clock_(std::move(millisecondOfDay))
{ }

int ClockSeededDraw::draw()
{
    return drawForSeed(clock_());
}

int ClockSeededDraw::drawForSeed(std::uint32_t millisecondOfDay)
{
    SplitMix64 generator(millisecondOfDay);
    // Scale the top 32 bits onto 0..254. 2^32 is not a multiple of 255, so the targets' shares
    // of the range differ by one value in about 16.8 million: as good as equal for a game.
    const std::uint64_t bits = generator.next() >> 32;
    return static_cast<int>((bits * TargetCount) >> 32);
}

} // namespace nulajka
