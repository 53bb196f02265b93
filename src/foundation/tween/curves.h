#pragma once

#include "engine/math/math.h"

namespace qlor {

/// Shapes a tween: takes its progress, 0 to 1, to the share of the way that the value has gone.
using Curve = float (*)(float u);

inline float CURVE_LINEAR(float u) { return u; }
inline float CURVE_EASE_IN(float u) { return u * u * u; }
inline float CURVE_EASE_OUT(float u) { return CURVE_EASE_IN(u - 1) + 1; }
inline float CURVE_EASE_IN_OUT_CUBIC(float u) { return u < 0.5f ? 4 * CURVE_EASE_IN(u) : 4 * CURVE_EASE_IN(u - 1) + 1; }
inline float CURVE_EASE_IN_OUT_SINE(float u) { return -(std::cos(kPi * u) - 1) / 2; }
/// Peaks at 1.13 before it settles.
inline float CURVE_EASE_OUT_OVERSHOOT(float u) { return (u - 1) * (u - 1) * (3 * (u - 1) + 2) + 1; }

}  // namespace qlor
