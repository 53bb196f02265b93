#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace qlor {

/// Tells a menu that the player has been looking steadily away from it, so that it can come round. It sits on the
/// object whose local rotation is the head's, and rests while nobody listens. Angles are degrees.
class VrCameraReorientTrigger final : public Component {
public:
    /// Each angle in (-180, 180].
    static float SanitizeAngle(float angle) { return Wrap180(angle); }
    static float3 SanitizeEuler(const float3& euler) { return {Wrap180(euler.x), Wrap180(euler.y), Wrap180(euler.z)}; }

    float triggerTime = 3;     ///< Seconds of looking away that raise the event.
    float focusAzimuth = 0;    ///< The yaw at which the menu stands.
    float averageAzimuth = 0;  ///< The head's yaw, smoothed.
    /// Gives the sender and the head's yaw.
    Event<VrCameraReorientTrigger&, float> TriggerReorientation;

private:
    void OnUpdate() override;

    float mPotential = 0;  ///< Seconds.
};

}  // namespace qlor
