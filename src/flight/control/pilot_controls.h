#pragma once

#include <optional>

#include "engine/math/math.h"

namespace qlor {

struct Controller;
struct InputChannels;

/// Turns the hand controller into a stick and a speed-brake lever. The stick is centred wherever the trigger was
/// pulled, and 30° from there is a full command.
class PilotControls {
public:
    /// Writes `Pitch`, `Roll` and `Yaw`, which are zero unless the trigger is held.
    void ReadStick(const Controller& controller, InputChannels& channels);
    /// Moves `Speedbrake` by thumbstick or touchpad, while the stick is held. Forward closes it.
    void ReadSpeedbrake(const Controller& controller, float deltaT, InputChannels& channels);

    /// The local rotations of the cockpit's own stick and lever.
    static quaternion StickRotation(const InputChannels& channels);
    static quaternion LeverRotation(const InputChannels& channels);

private:
    float ReadSwipe(const Controller& controller);

    quaternion mControllerRotation = kNoRotation;  ///< when the trigger was pulled
    std::optional<float2> mTouchStart;             ///< the finger in the previous frame
};

}  // namespace qlor
