#pragma once

#include <cstdint>

namespace nulajka {

// SplitMix64: one step is enough to scatter neighbouring seeds over the whole 64-bit range,
// which a plain linear generator seeded with consecutive milliseconds would not do. Its
// output is fixed by the algorithm, the same with every compiler and library.
class SplitMix64
{
public:
    explicit SplitMix64(std::uint64_t seed)
        : state_(seed)
    { }
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

} // namespace nulajka
