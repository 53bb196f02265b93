#pragma once

#include <vector>

namespace qlor {

/// A value over a particle's life, from time 0 at its birth to 1 at its end: straight between the keys, which are in
/// order of time, and level beyond them. Without keys it is 0.
struct LifetimeCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };

    std::vector<Key> keys = {};

    static LifetimeCurve Constant(float value) { return {{{0, value}}}; }
    float Evaluate(float time) const;
};

}  // namespace qlor
