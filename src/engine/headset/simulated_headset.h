#pragma once

#include "engine/headset/headset.h"

namespace qlor {

struct SimulatedDisplay {
    int2 size{1280, 720};  ///< Pixels for each eye.
    bool stereo = false;
    float refreshRate = 72;
};

/// A headset worked by a script or a test. Whatever is asked of it shows in the next frame.
class SimulatedHeadset final : public Headset {
public:
    explicit SimulatedHeadset(const SimulatedDisplay& display = {});

    /// The running engine's headset. Throws InvalidOperationError if that is a real one.
    static SimulatedHeadset& Get();

    /// Turns the head right by `yaw` and up by `pitch` degrees from straight ahead.
    void Look(float yaw, float pitch);
    /// Lays the pointer's ray, in tracking space. It points at the floor until this is called, and during a grab.
    void Point(const Ray& ray) { mPointer = ray; }
    void StopPointing();

    /// Holds the trigger with the controller turned by these degrees; positive is nose up and right wing down. A new
    /// grab spends its first frame level, since the game measures from where the trigger went down.
    void Grab(float pitch, float roll);
    void Release();

    /// Down for one frame.
    void Press(Button button) { mPressed.Set(button, true); }
    void Press(Key key) { mPressedKeys.Set(key, true); }
    void Hold(Button button, bool held) { mHeld.Set(button, held); }
    void Hold(Key key, bool held) { mHeldKeys.Set(key, held); }

    void SetThumbstick(float2 position) { mThumbstick = position; }
    /// Swaps the hand controller for a remote, and puts a finger on its touchpad or lifts it.
    void SetTouchpad(std::optional<float2> finger);
    void SetMousePosition(float2 pixel) { mMousePosition = pixel; }
    void SetMounted(bool isMounted) { mIsMounted = isMounted; }

    void Recenter() override { mLook.x = 0; }
    float RefreshRate() const override { return mRefreshRate; }

private:
    void Sample(float deltaT) override;
    void SampleHead();
    void SampleController();

    float mRefreshRate;
    float2 mLook{0};
    Ray mPointer;
    std::optional<quaternion> mGrab;
    bool mWasGrabbed = false;
    Switches<Button> mHeld, mPressed;
    Switches<Key> mHeldKeys, mPressedKeys;
    ControllerType mType = ControllerType::Hand;
    float2 mThumbstick{0};
    float2 mTouchpad{0};
    float2 mMousePosition{0};
    bool mIsMounted = true;
};

}  // namespace qlor
