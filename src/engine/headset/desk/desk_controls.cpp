#include "engine/headset/desk/desk_controls.h"

#include <utility>

#include "engine/headset/seated_player.h"

namespace qlor {
namespace {

constexpr float kLookDegreesPerPixel = 0.15f;
constexpr float kPadLookDegreesPerSecond = 120;
constexpr float kMostLookPitch = 85;
constexpr float kPadCursorHeightsPerSecond = 0.9f;

constexpr float kPadDeadZone = 0.12f;
/// The share of a pad's response that is linear. The rest is cubic, which leaves room for small corrections.
constexpr float kPadLinearShare = 0.35f;

// Full travels a second. A key moves the stick slowly, so that a tap is a small correction.
constexpr float kKeyStickSpeed = 1.6f;
constexpr float kCentringSpeed = 5;
constexpr float kPadStickSpeed = 10;

/// The sine of the controller's turn at full travel: 30 degrees.
constexpr float kFullTravelSine = 0.5f;

float ShapePadAxis(float value) {
    const float travel = InverseLerp(kPadDeadZone, 1, std::abs(value));
    return std::copysign(Lerp(travel * travel * travel, travel, kPadLinearShare), value);
}

float2 ShapePadStick(float2 stick) { return {ShapePadAxis(stick.x), ShapePadAxis(stick.y)}; }

float2 KeyCross(const Switches<Key>& keys, Key left, Key right, Key down, Key up) {
    return float2(keys.IsHeld(right), keys.IsHeld(up)) - float2(keys.IsHeld(left), keys.IsHeld(down));
}

float MoveStickAxis(float position, float key, float pad, float deltaT) {
    if (pad != 0) return MoveToward(position, pad, kPadStickSpeed * deltaT);
    const bool isCentring = key == 0 || key * position < 0;
    return isCentring ? MoveToward(position, 0, kCentringSpeed * deltaT)
                      : MoveToward(position, key, kKeyStickSpeed * deltaT);
}

/// The game commands in proportion to the sine of the turn; this makes that proportional to the travel.
float TurnDegrees(float travel) { return std::asin(travel * kFullTravelSine) * kRadToDeg; }

template <class Switch>
bool AnyHeld(const Switches<Switch>& switches, std::initializer_list<Switch> choices) {
    return std::ranges::any_of(choices, [&](Switch which) { return switches.IsHeld(which); });
}

}  // namespace

void DeskControls::Update(const DeskInput& input, int2 size, float deltaT) {
    mEye.size = glm::max(size, 1);
    mEye.fieldOfView = ScreenFieldOfView(size);
    TurnHead(input, deltaT);
    MoveCursor(input, deltaT);
    MoveStick(input, deltaT);
    WorkController(input);
}

void DeskControls::TurnHead(const DeskInput& input, float deltaT) {
    const auto& [keys, mouse, pad] = input;
    if (mouse.IsHeld(MouseButton::Right)) mLook += mouse.motion * kLookDegreesPerPixel;
    if (pad.IsHeld(PadButton::LeftShoulder)) mLook += ShapePadStick(pad.rightStick) * kPadLookDegreesPerSecond * deltaT;
    // Home recentres too, through the headset's Recenter, which the game gives that key.
    if (mouse.IsHeld(MouseButton::Middle) || pad.IsHeld(PadButton::Back)) LookAhead();
    mLook = {Wrap180(mLook.x), Clamp(mLook.y, -kMostLookPitch, kMostLookPitch)};
    mEye.pose.rotation = HeadRotation(mLook.x, mLook.y);
}

void DeskControls::MoveCursor(const DeskInput& input, float deltaT) {
    const float2 size(mEye.size);
    if (input.mouse.motion != float2(0) || input.mouse.IsHeld(MouseButton::Left)) {
        mCursor = input.mouse.position / size;
    } else if (input.pad.rightStick != float2(0) && !input.pad.IsHeld(PadButton::LeftShoulder)) {
        const float2 pixels = ShapePadStick(input.pad.rightStick) * kPadCursorHeightsPerSecond * size.y * deltaT;
        mCursor = glm::clamp(mCursor + pixels / size, 0.0f, 1.0f);
    }
}

void DeskControls::MoveStick(const DeskInput& input, float deltaT) {
    const float2 keys = KeyCross(input.keys, Key::Left, Key::Right, Key::Down, Key::Up);
    const float2 pad = ShapePadStick(input.pad.leftStick);
    const bool isHeld = keys != float2(0) || pad != float2(0) || input.keys.IsHeld(Key::Space) || input.pad.leftTrigger;

    // The game measures from where the trigger went down, so a grab spends its first frame level.
    if (!std::exchange(mIsFlying, isHeld || mStick != float2(0))) return;
    mStick = {MoveStickAxis(mStick.x, keys.x, pad.x, deltaT), MoveStickAxis(mStick.y, keys.y, pad.y, deltaT)};
}

void DeskControls::WorkController(const DeskInput& input) {
    const auto& [keys, mouse, pad] = input;
    mController.type = ControllerType::Hand;
    mController.pose = {kRestingHand, StickRotation(TurnDegrees(-mStick.y), TurnDegrees(mStick.x))};
    mController.pointer = mIsFlying ? kParkedPointer : RayThrough(mEye, mCursor * float2(mEye.size));
    mController.thumbstick = glm::clamp(KeyCross(keys, Key::A, Key::D, Key::S, Key::W) + pad.cross, -1.0f, 1.0f);

    const bool clicks =
        mouse.IsHeld(MouseButton::Left) || keys.IsHeld(Key::Enter) || pad.IsHeld(PadButton::South) || pad.rightTrigger;
    mController.StartFrame();
    mController.Set(Button::Trigger, mIsFlying || clicks);
    mController.Set(Button::One, keys.IsHeld(Key::C) || pad.IsHeld(PadButton::West));
    mController.Set(Button::Two, AnyHeld(keys, {Key::Escape, Key::Backspace, Key::P}) ||
                                     AnyHeld(pad, {PadButton::East, PadButton::Start}));
    mController.Set(Button::Thumbstick, keys.IsHeld(Key::Shift) || pad.IsHeld(PadButton::RightShoulder));
    mController.Set(Button::Fire1, keys.IsHeld(Key::Control) || pad.IsHeld(PadButton::North));
}

}  // namespace qlor
