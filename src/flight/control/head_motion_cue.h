#pragma once

#include "engine/math/math.h"

namespace qlor {

/// Lets the pilot feel the flight: the view sinks, sways and tilts a little with the force on the seat.
class HeadMotionCue {
public:
    /// In body axes, from the eye's rest pose.
    struct Pose {
        float3 offset{0};
        quaternion rotation = kNoRotation;
    };

    /// One physics step. `eyeVelocity` is in m/s and scene axes.
    Pose Advance(float3 eyeVelocity, quaternion vehicleRotation, float deltaT);

private:
    float3 mVelocity{0};
    float3 mAcceleration{0};  ///< the filtered specific force, scene axes
};

}  // namespace qlor
