/*
 * Counts the seconds in which the head is steady, level and more than 45 degrees from the menu's
 * yaw, and raises the event once they exceed triggerTime.
 */
#include "ui/camera/vr_camera_reorient_trigger.h"

#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {
namespace {

constexpr float kSmoothingBase = 0.95f;
constexpr float kMaxSteadyYaw = 10;
constexpr float kMaxTilt = 45;
constexpr float kLookingAway = 45;

}  // namespace

void VrCameraReorientTrigger::OnUpdate() {
    if (!TriggerReorientation.HasListeners()) return;
    const float deltaT = Time::RealDelta();
    const float3 head = SanitizeEuler(Object().LocalEulerAngles());
    const float yaw = head.y;

    // The exponent is the frame rate, which gives a gain of 0.025 a frame at 72 Hz.
    const float gain = std::pow(kSmoothingBase, 1 / deltaT);
    // Both the difference and the sum are wrapped: from 179 to -179 the way is 2 degrees, not
    // -358.
    averageAzimuth = Wrap180(averageAzimuth + Wrap180(yaw - averageAzimuth) * gain);

    const bool isTurning = std::abs(Wrap180(yaw - averageAzimuth)) > kMaxSteadyYaw;
    if (isTurning || std::abs(head.x) > kMaxTilt || std::abs(head.z) > kMaxTilt) mPotential = 0;
    // Facing the menu again only pauses the count; a turn, a tilt or the event clears it.
    if (std::abs(Wrap180(yaw - focusAzimuth)) > kLookingAway) mPotential += deltaT;
    if (mPotential > triggerTime) {
        mPotential = 0;
        TriggerReorientation(*this, yaw);
    }
}

}  // namespace qlor
