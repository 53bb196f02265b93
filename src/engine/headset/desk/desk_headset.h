#pragma once

#include <chrono>

#include "engine/headset/desk/desk_controls.h"
#include "engine/headset/desk/gamepad.h"
#include "engine/headset/desk/window.h"
#include "engine/headset/headset.h"

namespace qlor {

/// The rates that a screen of `screenRate` hertz can show evenly and that are fast enough to fly at, ascending.
std::vector<float> EvenRefreshRates(float screenRate);

/// A window, a keyboard, a mouse and a gamepad in the place of a headset (see DeskControls). Leaving the window counts
/// as taking the headset off.
class DeskHeadset final : public Headset {
public:
    /// Throws an Error that says what is needed when no window can be drawn in.
    DeskHeadset();

    void Recenter() override { mControls.LookAhead(); }

    std::vector<float> RefreshRates() const override { return EvenRefreshRates(mScreenRate); }
    float RefreshRate() const override { return mRate; }
    void SetRefreshRate(float hertz) override;
    void SetVerticalSyncCount(int count) override;

    bool HasDisplay() const override { return true; }
    std::span<const EyeTarget> BeginDrawing() override;
    void EndDrawing(std::span<const HeadsetLayer> layers) override;

private:
    void Sample(float deltaT) override;
    void WaitForFrame();

    Window mWindow{ContextApi::Any};
    Gamepad mGamepad;
    DeskControls mControls;
    EyeTarget mTarget;
    float mScreenRate;
    float mRate;
    int mVerticalSyncCount = 1;
    std::chrono::steady_clock::time_point mFrameStart;
};

}  // namespace qlor
