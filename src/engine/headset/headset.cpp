/*
 * Runs the part of a frame's input that is common to all headsets. Poll releases the switches, has
 * the derived class sample its devices, and then derives the keyboard axes from the result. Mount
 * events come last, so their listeners see the complete new state.
 */
#include "engine/headset/headset.h"

#include "engine/core/error.h"
#include "engine/engine.h"

namespace qlor {
namespace {

constexpr float kAxisSpeed = 3;  // full travels a second

float RawAxis(bool negative, bool positive, float stick) {
    // Opposite keys cancel out and leave the stick's value; a key and the stick together stop at
    // full travel.
    return Clamp(static_cast<float>(positive) - static_cast<float>(negative) + stick, -1, 1);
}

void ReadAxes(Keyboard& keys, float deltaT) {
    const auto either = [&](Key a, Key b) { return keys.IsHeld(a) || keys.IsHeld(b); };
    keys.rawHorizontal = RawAxis(either(Key::Left, Key::A), either(Key::Right, Key::D), keys.stick.x);
    keys.rawVertical = RawAxis(either(Key::Down, Key::S), either(Key::Up, Key::W), keys.stick.y);
    // A frame of 0.02 s moves the smoothed axis by at most 0.06.
    keys.horizontal = MoveToward(keys.horizontal, keys.rawHorizontal, kAxisSpeed * deltaT);
    keys.vertical = MoveToward(keys.vertical, keys.rawVertical, kAxisSpeed * deltaT);
}

}  // namespace

float Keyboard::Axis(std::string_view name) const {
    if (name == "Horizontal") return rawHorizontal;
    if (name == "Vertical") return rawVertical;
    throw ArgumentError("There is no input axis \"{0}\"", name);
}

Headset& Headset::Get() { return *Engine::Get().mHeadset; }

void Headset::Poll(float deltaT) {
    const bool wasMounted = mState.isMounted;
    mState.controller.StartFrame();
    mState.keyboard.StartFrame();
    Sample(deltaT);
    ReadAxes(mState.keyboard, deltaT);
    if (mState.isMounted != wasMounted) (mState.isMounted ? mounted : unmounted)();
}

}  // namespace qlor
