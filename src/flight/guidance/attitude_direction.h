#pragma once

#include "engine/math/math.h"

namespace qlor {

/// The vehicle's attitude as a pilot reads it, in degrees.
struct AttitudeDirection {
    float roll = 0;     ///< positive with the right wing down, ±180
    float pitch = 0;    ///< positive nose up
    float heading = 0;  ///< clockwise from scene north (not from the runway), 0 to 360

    static AttitudeDirection FromOrientation(quaternion orientation) {
        const auto negated = [](float angle) { return angle > 180 ? 360 - angle : -angle; };
        const float3 euler = ToEuler(orientation);
        return {.roll = negated(euler.z), .pitch = negated(euler.x), .heading = euler.y};
    }
};

}  // namespace qlor
