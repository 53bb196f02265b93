#include "engine/headset/headset.h"

#include "engine/engine.h"

namespace qlor {
namespace {

constexpr float kAxisSpeed = 3;  // full travels a second

float EaseAxis(float value, bool negative, bool positive, float deltaT) {
    const float target = static_cast<float>(positive) - static_cast<float>(negative);
    return MoveToward(value, target, kAxisSpeed * deltaT);
}

void EaseAxes(Keyboard& keys, float deltaT) {
    const auto either = [&](Key a, Key b) { return keys.IsHeld(a) || keys.IsHeld(b); };
    keys.horizontal = EaseAxis(keys.horizontal, either(Key::Left, Key::A), either(Key::Right, Key::D), deltaT);
    keys.vertical = EaseAxis(keys.vertical, either(Key::Down, Key::S), either(Key::Up, Key::W), deltaT);
}

}  // namespace

Headset& Headset::Get() { return *Engine::Get().mHeadset; }

void Headset::Poll(float deltaT) {
    const bool wasMounted = mState.isMounted;
    mState.controller.StartFrame();
    mState.keyboard.StartFrame();
    Sample(deltaT);
    EaseAxes(mState.keyboard, deltaT);
    if (mState.isMounted != wasMounted) (mState.isMounted ? mounted : unmounted)();
}

}  // namespace qlor
