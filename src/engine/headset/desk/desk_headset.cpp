/*
 * Presents a desktop window as a headset with a single eye. Each Sample paces the frame, polls the
 * window and gamepad, lets the controls turn that input into a view and a controller, and copies
 * the results into the shared state. The chosen rate and the sync count together set both the swap
 * interval and the shortest sleep.
 */
#include "engine/headset/desk/desk_headset.h"

#include <algorithm>
#include <thread>

#include "engine/core/error.h"

namespace qlor {
namespace {

constexpr float kLeastRate = 59;
constexpr float kRateOfUnknownScreen = 60;
/// The share of a frame that is slept away if the display does not hold the game back, as when it is minimised.
/// Just under 1, so that a display that does is never missed.
constexpr float kShortestFrame = 0.98f;

}  // namespace

// Divides the screen's rate by whole numbers, largest first, so the list ascends: 144 Hz gives 72
// and 144. The lower bound of 1 keeps a 50 Hz screen's own rate in the list.
std::vector<float> EvenRefreshRates(float screenRate) {
    std::vector<float> rates;
    for (int refreshes = std::max(ToInt(screenRate / kLeastRate), 1); refreshes >= 1; --refreshes) {
        rates.push_back(screenRate / static_cast<float>(refreshes));
    }
    return rates;
}

DeskHeadset::DeskHeadset()
    : mScreenRate(mWindow.RefreshRate() > 0 ? mWindow.RefreshRate() : kRateOfUnknownScreen), mRate(mScreenRate) {
    if (!mWindow.IsOnScreen()) {
        throw Error("No usable graphics: Q-Lor needs an X11 or Wayland desktop and a driver for OpenGL ES 3.2");
    }
    SetVerticalSyncCount(1);
    // This first update fills the one entry of `eyes` that Sample later overwrites through
    // front().
    mControls.Update({}, mWindow.Size(), 0);
    mState.eyes = {mControls.View()};
}

void DeskHeadset::SetRefreshRate(float hertz) {
    if (std::ranges::count(RefreshRates(), hertz) == 0) return;
    mRate = hertz;
    SetVerticalSyncCount(mVerticalSyncCount);
}

void DeskHeadset::SetVerticalSyncCount(int count) {
    mVerticalSyncCount = count;
    // On a 144 Hz screen at a rate of 72, a count of 1 waits for 2 refreshes and a count of 0 for
    // none.
    mWindow.SetSwapInterval(count * ToInt(std::round(mScreenRate / mRate)));
}

std::span<const EyeTarget> DeskHeadset::BeginDrawing() { return {&mTarget, mState.hasFocus ? 1U : 0U}; }

void DeskHeadset::EndDrawing(std::span<const HeadsetLayer> /*layers*/) { mWindow.Show(); }

void DeskHeadset::WaitForFrame() {
    // At 72 Hz and a count of 1 this is about 13.6 of the frame's 13.9 ms; a count of 0 makes it
    // zero.
    const std::chrono::duration<float> shortest(kShortestFrame * static_cast<float>(mVerticalSyncCount) / mRate);
    std::this_thread::sleep_until(mFrameStart + std::chrono::duration_cast<std::chrono::microseconds>(shortest));
    mFrameStart = std::chrono::steady_clock::now();
}

void DeskHeadset::Sample(float deltaT) {
    WaitForFrame();
    mWindow.Poll();
    const DeskInput input{.keys = mWindow.Keys(), .mouse = mWindow.MouseState(), .pad = mGamepad.Read()};
    mWindow.CaptureMouse(input.mouse.IsHeld(MouseButton::Right));
    mControls.Update(input, mWindow.Size(), deltaT);

    mState.head = mControls.View().pose;
    mState.eyes.front() = mControls.View();
    mState.controller = mControls.VirtualController();
    mState.keyboard.Add(input.keys);
    mState.keyboard.stick = input.pad.leftStick;
    mState.mousePosition = input.mouse.position;
    mState.hasFocus = !mWindow.IsMinimized();
    // A window that is visible but not in front counts as unmounted, yet is still drawn.
    mState.isMounted = mState.hasInputFocus = mState.hasFocus && mWindow.HasFocus();
    mState.wantsToQuit = mWindow.WasClosed();
}

}  // namespace qlor
