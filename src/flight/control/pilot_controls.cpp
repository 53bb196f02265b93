/*
 * Converts the hand controller's rotation since the trigger pull into pitch, roll and yaw
 * commands, and thumbstick or touchpad movement into changes of the speed brake. The same channels
 * are then turned back into rotations for the cockpit's stick and lever. The pull's rotation and
 * the last touch point are the state kept between frames.
 */
#include "flight/control/pilot_controls.h"

#include <algorithm>

#include "engine/headset/input.h"
#include "flight/control/channels.h"

namespace qlor {
namespace {

constexpr float SPEED_BRAKE_MAX_ROTATION = -0.6981f;  // rad
constexpr float kStickMaxRotation = 0.5f;             // rad
constexpr float kThumbstickDeadZone = 0.1f;
constexpr float kThumbstickRate = 0.5f;  // of the speed brake's travel per second
constexpr float kSwipeRate = 10;

// The sine makes 350° and -10° the same command, about 0.35, so it does not matter how the Euler
// angle is wrapped. At 30° the result reaches -1.
float Command(float degrees) { return -Clamp(2 * std::sin(degrees * kDegToRad), -1, 1); }

// Subtracting the dead zone avoids a jump at its edge, but leaves 0.9 at full deflection, so the
// brake's whole travel takes about 2.2 s.
float WithoutDeadZone(float axis) { return std::copysign(std::max(0.0f, std::abs(axis) - kThumbstickDeadZone), axis); }

}  // namespace

void PilotControls::ReadStick(const Controller& controller, InputChannels& channels) {
    // The reference is taken before the turn is measured, so the frame of the pull commands zero.
    if (controller.WentDown(Button::Trigger)) mControllerRotation = controller.pose.rotation;
    const bool held = controller.IsHeld(Button::Trigger);
    const float3 turn = held ? ToEuler(conjugate(mControllerRotation) * controller.pose.rotation) : float3(0);
    channels.Pitch = Command(turn.x);
    channels.Roll = channels.Yaw = Command(turn.z);
}

void PilotControls::ReadSpeedbrake(const Controller& controller, float deltaT, InputChannels& channels) {
    if (!controller.IsHeld(Button::Trigger)) return;
    const float closing = controller.type == ControllerType::Remote
                              ? ReadSwipe(controller) * kSwipeRate
                              : WithoutDeadZone(controller.thumbstick.y) * kThumbstickRate;
    channels.Speedbrake = Clamp01(channels.Speedbrake - closing * deltaT);
}

float PilotControls::ReadSwipe(const Controller& controller) {
    if (!controller.IsHeld(Button::TouchpadTouch)) {
        mTouchStart.reset();
        return 0;
    }
    // The first frame of a touch has no previous point and yields 0, so where the finger lands
    // does not move the brake.
    const float forward = (controller.touchpad - mTouchStart.value_or(controller.touchpad)).y;
    mTouchStart = controller.touchpad;
    return forward;
}

quaternion PilotControls::StickRotation(const InputChannels& channels) {
    // The minus undoes the one in Command, so the stick leans the way the hand turned, by up to
    // 28.6°.
    constexpr float kDegrees = -kStickMaxRotation * kRadToDeg;
    return AngleAxis(kDegrees * channels.Pitch, kRight) * AngleAxis(kDegrees * channels.Roll, kForward);
}

quaternion PilotControls::LeverRotation(const InputChannels& channels) {
    return AngleAxis(channels.Speedbrake * SPEED_BRAKE_MAX_ROTATION * kRadToDeg, kRight);
}

}  // namespace qlor
