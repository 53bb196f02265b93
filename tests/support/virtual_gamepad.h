#pragma once

#include <SDL.h>

namespace qlor {

/// A gamepad that is plugged in for as long as this exists. Make it after the desk.
class VirtualGamepad {
public:
    VirtualGamepad() = default;
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    ~VirtualGamepad() {
        SDL_JoystickClose(mJoystick);
        SDL_JoystickDetachVirtual(mIndex);
    }

    /// -1..1, right and toward the player positive.
    void Tilt(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(mJoystick, axis, static_cast<Sint16>(value * SDL_JOYSTICK_AXIS_MAX));
    }

    void Hold(SDL_GameControllerButton button, bool held) { SDL_JoystickSetVirtualButton(mJoystick, button, held); }

private:
    // Two sticks and no triggers, which would rest half pulled.
    int mIndex =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
    SDL_Joystick* mJoystick = SDL_JoystickOpen(mIndex);
};

}  // namespace qlor
