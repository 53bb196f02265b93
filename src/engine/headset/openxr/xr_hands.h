#pragma once

#include <array>
#include <optional>

#include "engine/headset/input.h"
#include "engine/headset/openxr/xr_runtime.h"

namespace qlor::xr {

/// The two hand controllers. The game uses one at a time: the right to begin with, then whichever pulls its trigger
/// while the other's is let go. One and Two work on both, and Fire1 is the other hand's thumbstick pressed in.
class Hands {
public:
    /// Declares the actions and attaches them to the session.
    explicit Hands(const Runtime& runtime);

    /// Reads the controllers as they will be at `time`. `toTracking` leads from `space` to tracking space. A controller
    /// that is out of the trackers' sight keeps the pose that it had.
    void Read(XrSpace space, XrTime time, const Pose& toTracking, Controller& controller);

private:
    enum Action { kAim, kTrigger, kOne, kTwo, kThumbstick, kThumbClick, kTouchpad, kTouchpadTouch, kActionCount };

    struct Hand {
        XrPath path = XR_NULL_PATH;
        Owned<XrSpace, xrDestroySpace> space;
        Pose pose;
        bool isConnected = false;
        bool holdsTrigger = false;
    };

    void CreateActions();
    void SuggestBindings() const;
    void Attach();
    XrPath PathOf(const std::string& text) const;

    XrActionStateGetInfo Query(Action action, const Hand& hand) const;
    bool IsDown(Action action, const Hand& hand) const;
    /// Nothing when the controller has no such part.
    std::optional<float2> Axes(Action action, const Hand& hand) const;
    void ReadHand(Hand& hand, XrSpace space, XrTime time) const;

    const Runtime& mRuntime;
    XrInstance mInstance;
    XrSession mSession;
    Owned<XrActionSet, xrDestroyActionSet> mSet;
    std::array<XrAction, kActionCount> mActions{};
    std::array<Hand, 2> mHands;
    int mActive = 0;
};

}  // namespace qlor::xr
