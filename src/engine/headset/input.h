#pragma once

#include <bitset>
#include <cstddef>
#include <string_view>

#include "engine/math/math.h"

namespace qlor {

/// Which of a set of switches are held, and which of them changed since the frame before.
template <class Switch>
class Switches {
public:
    bool IsHeld(Switch which) const { return mHeld[Index(which)]; }
    bool WentDown(Switch which) const { return mHeld[Index(which)] && !mHeldBefore[Index(which)]; }
    bool WentUp(Switch which) const { return !mHeld[Index(which)] && mHeldBefore[Index(which)]; }

    void Set(Switch which, bool held) { mHeld[Index(which)] = held; }
    /// Also holds whatever `other` holds.
    void Add(const Switches& other) { mHeld |= other.mHeld; }

    /// Remembers what is held and lets go of everything, so that a device need only set what is still down.
    void StartFrame() {
        mHeldBefore = mHeld;
        mHeld.reset();
    }

private:
    static constexpr std::size_t Index(Switch which) { return static_cast<std::size_t>(which); }

    std::bitset<Index(Switch::Count)> mHeld;
    std::bitset<Index(Switch::Count)> mHeldBefore;
};

// clang-format off
/// A key by its place on the keyboard. `None` is never held.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Enter, Escape, Backspace, Tab, Home, Left, Right, Up, Down, Shift, Control, F11,
    Count
};
// clang-format on

struct Keyboard : Switches<Key> {
    /// The axes "Horizontal" and "Vertical", -1..1, right and up positive: the arrows and W, A, S, D, with a gamepad's
    /// left stick added. These ease after the raw values, which are as the keys and the stick stand in this frame.
    float horizontal = 0;
    float vertical = 0;
    float rawHorizontal = 0;
    float rawVertical = 0;
    /// A gamepad's left stick, right and forward positive, which the device sets in each frame.
    float2 stick{0};

    /// The raw value of the axis of that name. Throws ArgumentError for a name that is no axis.
    float Axis(std::string_view name) const;
};

enum class Button {
    One,
    Two,
    Trigger,
    SecondaryTrigger,  ///< The trigger of the hand that is not flying.
    Thumbstick,        ///< The thumbstick or touchpad is pressed in.
    TouchpadTouch,     ///< A finger rests on the touchpad.
    Fire1,
    Count
};

enum class ControllerType {
    None,
    Hand,    ///< Has a thumbstick.
    Remote,  ///< Has a touchpad.
};

/// The controller that the player is using, in tracking space.
struct Controller : Switches<Button> {
    ControllerType type = ControllerType::None;
    /// The controller itself, z along its nose. It flies the vehicle, and a drawn laser starts here.
    Pose pose;
    /// The pointing ray. In a headset it follows `pose`; at a desk it runs from the eye through the cursor.
    Ray pointer;
    /// -1..1, right and forward positive.
    float2 thumbstick{0};
    float2 touchpad{0};
};

}  // namespace qlor
