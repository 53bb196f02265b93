/*
 * Derives floats and integers from Bits(), which advances mState once per call.
 */
#include "engine/core/random.h"

#include "engine/core/per_engine.h"

namespace qlor {

Random& Random::Shared() { return PerEngine<Random>(); }

std::uint64_t Random::Bits() {
    std::uint64_t z = mState += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

float Random::Value() {
    constexpr float kLargest = (1 << 24) - 1;
    // The top 24 bits fit a float exactly, so the result runs from 0 to 1, both included.
    return static_cast<float>(Bits() >> 40) / kLargest;
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // In 64 bits the difference can't overflow; Range(3, 6) gives 3, 4 or 5.
    const std::uint64_t count = std::int64_t{high} - low;
    return static_cast<int>(low + static_cast<std::int64_t>(Bits() % count));
}

}  // namespace qlor
