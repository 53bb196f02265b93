#pragma once

#include <string>

#include "engine/core/members.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"

namespace qlor {

class CanvasImage;
class CanvasRect;
class CanvasText;
class vdButton;

/// The first flight's tutorial on the onboarding panel: a looping demonstration of the controller, a head-up display
/// and the orbiter, captioned for the controls in use, with a button that starts the flight.
///
/// Each time the component is enabled it starts one flow of passes; a pass that has begun runs to its end, and the
/// flow ends at the first pass boundary at which the component is no longer running, or at which a newer flow has
/// started. The flow's tweens drive the public members below on real time; every frame the component draws the
/// pictures from them. HUD positions are in HUD units (the display is 2000 wide), angles in degrees.
class OnboardingAnimation final : public Component {
public:
    struct Parts {
        Handle<CanvasText> infoText;    ///< The caption.
        Handle<CanvasText> buttonText;  ///< The skip button's label.
        Handle<vdButton> skipButton;
        Handle<CanvasImage> trigger;     ///< The controller's trigger, lit while it is pressed.
        Handle<CanvasImage> backButton;  ///< Lit while it is pressed.
        Handle<CanvasRect> touch;        ///< The finger's mark on the touchpad, a child of the pad.
        Handle<CanvasRect> controller;   ///< The whole controller drawing, slid into view.
        Handle<SceneObject> hud;         ///< The demonstration display.
        Handle<CanvasRect> guidanceCue, horizon, bankMarker;
        Handle<SceneObject> orbiter;  ///< The outside view of the orbiter.
        Handle<CanvasRect> orbiterPicture;
    };
    using Setup = Parts;

    explicit OnboardingAnimation(Parts parts) : mParts(std::move(parts)) {}

    /// Hides the menu and resumes the flight.
    void Skip();

    float2 guidance{0};
    float roll = 0;
    float pitch = kRestingPitch;
    float triggerPull = 0;  ///< 0 released, 1 pulled
    float backPress = 0;
    float2 touchPosition{0};  ///< -0.5..0.5 across the pad
    float2 controllerOffset{0};
    float2 orbiterTurn{0};  ///< The orbiter's yaw and the camera's pitch, degrees.

    /// The caption's translation key for `step` with the controls in use: "TEXT_ONBOARDING_" + step, with "_DESK"
    /// after it when there is no headset.
    static std::string CaptionKey(const std::string& step, bool headset);

    static constexpr float kRestingPitch = -12.5f;
    /// The number of flows started so far; each one knows its own.
    int flows() const { return mFlows; }
    int passes() const { return mPasses; }

protected:
    void ListMembers(MemberSearch& members) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    Task<> Flow(int flow);
    Task<> Pass(bool firstPass);
    Task<> Steer(float2 cue, float cueDelay, const char* member, float target);
    Task<> Tween(const char* member, Value to, float duration, float (*curve)(float), float delay = 0);
    void Start(const char* member, Value to, float duration, float (*curve)(float), float delay = 0);
    void Caption(const std::string& step);
    void Reset();

    Parts mParts;
    int mFlows = 0;
    int mPasses = 0;
    bool mHeadset = false;
};

}  // namespace qlor
