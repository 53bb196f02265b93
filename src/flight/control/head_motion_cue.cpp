/*
 * Differentiates the eye's velocity, adds gravity, smooths the sum and turns it into a small
 * offset and tilt of the view. The last velocity and the smoothed force carry over between steps,
 * so `deltaT` must be above zero.
 */
#include "flight/control/head_motion_cue.h"

#include <algorithm>

#include "flight/constants.h"

namespace qlor {
namespace {

constexpr float kMaxAcceleration = 8;  // m/s²; also hides the jump when a flight starts
constexpr float kNeckStiffness = 2.5f;

}  // namespace

HeadMotionCue::Pose HeadMotionCue::Advance(float3 eyeVelocity, quaternion vehicleRotation, float deltaT) {
    const float3 force =
        ClampLength((eyeVelocity - mVelocity) / deltaT, kMaxAcceleration) + float3(0, Constants::Gravity, 0);
    mVelocity = eyeVelocity;
    // A strong force is followed faster: 15 m/s² gives a rate of 1.5 per second, and a weak one at
    // least 0.25.
    const float weight = deltaT * std::clamp(0.1f * length(force), 0.25f, 4.0f);
    mAcceleration = mAcceleration * (1 - weight) + force * weight;

    const float3 felt = conjugate(vehicleRotation) * mAcceleration;
    // The added upright vector damps the tilt: a force leaning 45° tilts the view by about 12°.
    const float3 up = SafeNormalize(SafeNormalize(felt) + float3(0, kNeckStiffness, 0));
    const float3 side = SafeNormalize(cross(float3(0, 0, 1), up));
    return {.offset = {-0.005f * felt.x, 0.02f - 0.005f * felt.y, -0.01f * felt.z},
            .rotation = LookRotation(SafeNormalize(cross(up, side)), up)};
}

}  // namespace qlor
