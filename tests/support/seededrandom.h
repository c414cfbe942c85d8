#pragma once

#include "game/splitmix64.h"

#include <cstdint>

namespace nulajka::testing {

// The game's generator with a range reduction of our own, so that a seed means the same play
// with every compiler and standard library (the std:: distributions differ between them).
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed)
        : generator_(seed)
    { }
    std::uint64_t next() { return generator_.next(); }
    // 0 .. bound - 1
    std::uint32_t below(std::uint32_t bound)
    {
        return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32);
    }
    int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }

private:
    SplitMix64 generator_;
};

} // namespace nulajka::testing
