#pragma once

#include "engine/headset/input.h"

namespace qlor {

/// Reads a controller as the orbiter does. Give it every frame.
class PilotReading {
public:
    /// The pitch and roll commands, -1..1; positive is nose up and right wing down.
    float2 Read(const Controller& controller) {
        if (controller.WentDown(Button::Trigger)) mGrabbedAt = controller.pose.rotation;
        if (!controller.IsHeld(Button::Trigger)) return float2(0);
        const float3 turn = ToEuler(glm::conjugate(mGrabbedAt) * controller.pose.rotation) * kDegToRad;
        return glm::clamp(-2.0f * float2(std::sin(turn.x), std::sin(turn.z)), -1.0f, 1.0f);
    }

private:
    quaternion mGrabbedAt = kNoRotation;
};

}  // namespace qlor
