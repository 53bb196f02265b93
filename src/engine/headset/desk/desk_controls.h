#pragma once

#include "engine/headset/desk/desk_input.h"
#include "engine/headset/headset.h"

namespace qlor {

/// Turns keyboard, mouse and gamepad into a head and a hand controller.
///
/// | stands for         | keyboard and mouse      | gamepad                       |
/// |--------------------|-------------------------|-------------------------------|
/// | pointing           | the cursor              | right stick                   |
/// | trigger            | left button, Enter      | south, right trigger          |
/// | flying             | arrows (down pulls up)  | left stick                    |
/// | holding the stick  | Space                   | left trigger                  |
/// | One                | C                       | west                          |
/// | Two                | Escape, Backspace, P    | east, start                   |
/// | thumbstick         | W, A, S, D              | cross                         |
/// | thumbstick pressed | Shift                   | right shoulder                |
/// | Fire1              | Control                 | north                         |
/// | looking around     | right button and mouse  | left shoulder and right stick |
/// | looking ahead      | middle button           | back                          |
class DeskControls {
public:
    /// Moves on by one frame of `deltaT` seconds in a window of `size` pixels.
    void Update(const DeskInput& input, int2 size, float deltaT);
    void LookAhead() { mLook = float2(0); }

    const Eye& View() const { return mEye; }
    const Controller& VirtualController() const { return mController; }

private:
    void TurnHead(const DeskInput& input, float deltaT);
    void MoveCursor(const DeskInput& input, float deltaT);
    void MoveStick(const DeskInput& input, float deltaT);
    void WorkController(const DeskInput& input);

    float2 mLook{0};       ///< Degrees right and up.
    float2 mCursor{0.5f};  ///< 0..1 across the window.
    float2 mStick{0};      ///< -1..1, right and forward positive.
    bool mIsFlying = false;
    Eye mEye;
    Controller mController;
};

}  // namespace qlor
