#pragma once

#include <cstdint>

namespace qlor {

/// A seeded stream of random numbers (SplitMix64), the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : mState(seed) {}

    /// The game's one source of chance, seeded when the engine starts.
    static Random& Shared();

    std::uint64_t Bits();
    /// 0 to 1, both included.
    float Value();
    /// Both ends included.
    float Range(float low, float high) { return low + (high - low) * Value(); }
    /// `high` excluded; `low` when the range is empty.
    int Range(int low, int high);

private:
    std::uint64_t mState;
};

}  // namespace qlor
