/*
 * Plays a headset whose input comes from calls instead of a device. The setters only store what is
 * wanted; Sample copies it into mState, so a change shows at the next sample. Held buttons and
 * keys are added at each sample, while pressed ones are emptied out and count for just one.
 */
#include "engine/headset/simulated_headset.h"

#include <utility>

#include "engine/headset/seated_player.h"

namespace qlor {
namespace {

constexpr float kEyeDistance = 0.064f;  // metres

}  // namespace

SimulatedHeadset::SimulatedHeadset(const SimulatedDisplay& display)
    : mRefreshRate(display.refreshRate), mPointer(kParkedPointer) {
    const Eye eye{.pose = {}, .fieldOfView = ScreenFieldOfView(display.size), .size = display.size};
    mState.eyes.assign(display.stereo ? 2 : 1, eye);
    // Sampled here already, so that the eyes and the controller have their poses before the first
    // Sample.
    SampleHead();
    SampleController();
}

SimulatedHeadset& SimulatedHeadset::Get() {
    auto* headset = dynamic_cast<SimulatedHeadset*>(&Headset::Get());
    return headset ? *headset : throw InvalidOperationError("The headset is not a simulated one");
}

void SimulatedHeadset::Look(float yaw, float pitch) { mLook = {yaw, pitch}; }

void SimulatedHeadset::StopPointing() { mPointer = kParkedPointer; }

void SimulatedHeadset::Grab(float pitch, float roll) { mGrab = StickRotation(pitch, roll); }

void SimulatedHeadset::Release() { mGrab.reset(); }

void SimulatedHeadset::SetTouchpad(std::optional<float2> finger) {
    // The controller stays a remote after the finger has lifted.
    mType = ControllerType::Remote;
    mTouchpad = finger.value_or(float2(0));
    Hold(Button::TouchpadTouch, finger.has_value());
}

void SimulatedHeadset::Sample(float /*deltaT*/) {
    SampleHead();
    SampleController();
    mState.keyboard.Add(mHeldKeys);
    mState.keyboard.Add(std::exchange(mPressedKeys, {}));
    mState.mousePosition = mMousePosition;
    mState.isMounted = mState.hasFocus = mState.hasInputFocus = mIsMounted;
}

void SimulatedHeadset::SampleHead() {
    mState.head.rotation = HeadRotation(mLook.x, mLook.y);
    // Two eyes sit at -0.032 and +0.032 metres, a single one at 0.
    float offset = mState.eyes.size() == 2 ? -kEyeDistance / 2 : 0;
    for (Eye& eye : mState.eyes) {
        eye.pose = mState.head * Pose{.position = {offset, 0, 0}};
        offset += kEyeDistance;
    }
}

void SimulatedHeadset::SampleController() {
    Controller& controller = mState.controller;
    controller.type = mType;
    controller.thumbstick = mThumbstick;
    controller.touchpad = mTouchpad;
    controller.Add(mHeld);
    controller.Add(std::exchange(mPressed, {}));

    controller.pose = {.position = kRestingHand};
    controller.pointer = mGrab ? kParkedPointer : mPointer;
    if (mGrab) controller.Set(Button::Trigger, true);
    // The first sample of a grab pulls the trigger with the controller level; the rotation follows
    // from the second on.
    if (mGrab && mWasGrabbed) controller.pose.rotation = *mGrab;
    mWasGrabbed = mGrab.has_value();
}

}  // namespace qlor
