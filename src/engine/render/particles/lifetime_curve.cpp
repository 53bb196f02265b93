/*
 * Finds the keys on either side of a time and interpolates between them.
 */
#include "engine/render/particles/lifetime_curve.h"

#include "engine/math/math.h"

namespace qlor {

float LifetimeCurve::Evaluate(float time) const {
    for (size_t next = 1; next < keys.size(); ++next) {
        const Key &from = keys[next - 1], &to = keys[next];
        // Of two keys at the same time, the later one counts from that moment on.
        if (time < to.time) return Lerp(from.value, to.value, InverseLerp(from.time, to.time, time));
    }
    return keys.empty() ? 0 : keys.back().value;
}

}  // namespace qlor
