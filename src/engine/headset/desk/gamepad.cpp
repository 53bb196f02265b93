/*
 * Merges the open SDL game controllers into one Pad. Each Read refreshes SDL's state, drops
 * devices that have gone, opens new ones and then adds up what the remaining ones report. If SDL's
 * controller subsystem can't start, the device list stays null and Read returns a pad at rest.
 */
#include "engine/headset/desk/gamepad.h"

#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/core/log.h"

namespace qlor {
namespace {

constexpr float kTriggerThreshold = 0.5f;

constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
};

// Adds one device on top of what `pad` already holds, so a device at rest leaves the others' input
// as it is.
void AddDevice(SDL_GameController* device, Pad& pad) {
    const auto axis = [&](SDL_GameControllerAxis which) {
        return static_cast<float>(SDL_GameControllerGetAxis(device, which)) / SDL_JOYSTICK_AXIS_MAX;
    };
    const auto held = [&](SDL_GameControllerButton which) { return SDL_GameControllerGetButton(device, which) != 0; };

    // SDL's vertical axes grow downwards, hence the minus signs.
    pad.leftStick += float2(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
    pad.rightStick += float2(axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY));
    pad.cross += float2(held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), held(SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                 float2(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    // A raw value of 16384 out of 32767 is the first that counts as pulled.
    pad.leftTrigger |= axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold;
    pad.rightTrigger |= axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;
    // Only presses are written. Writing releases too would let a later device undo a button held
    // on an earlier one.
    for (const auto& [source, button] : kButtons) {
        if (held(source)) pad.Set(button, true);
    }
}

}  // namespace

struct Gamepad::Devices {
    std::vector<SDL_GameController*> open;

    void CloseUnplugged() {
        // The predicate also closes the device, since SDL keeps an unplugged controller's handle
        // until it is closed.
        std::erase_if(open, [](SDL_GameController* device) {
            if (SDL_GameControllerGetAttached(device)) return false;
            LogInfo("A gamepad was unplugged");
            SDL_GameControllerClose(device);
            return true;
        });
    }

    void OpenNew() {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            // Device indices shift as pads come and go, so the lookup goes by instance ID, which
            // stays with a device while it is connected.
            const bool isOpen = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)) != nullptr;
            if (isOpen || !SDL_IsGameController(index)) continue;
            // A device that fails to open is skipped and tried again on the next Read.
            if (SDL_GameController* device = SDL_GameControllerOpen(index)) open.push_back(device);
        }
    }
};

Gamepad::Gamepad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        mDevices = std::make_unique<Devices>();
    } else {
        LogWarning("Gamepads can't be used: {0}", SDL_GetError());
    }
}

Gamepad::~Gamepad() {
    // Without devices the subsystem never started, so there is nothing to quit. Otherwise the
    // handles are closed while it is still running.
    if (!mDevices) return;
    for (SDL_GameController* device : mDevices->open) SDL_GameControllerClose(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Pad Gamepad::Read() {
    Pad pad;
    if (!mDevices) return pad;
    SDL_GameControllerUpdate();
    mDevices->CloseUnplugged();
    mDevices->OpenNew();
    for (SDL_GameController* device : mDevices->open) AddDevice(device, pad);
    return pad;
}

}  // namespace qlor
