#pragma once

#include <memory>
#include <string>

#include "engine/core/members.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {

class CanvasText;
class HudBehaviour;
struct HudConfig;
class Material;
class vdButton;

/// The first flight's tutorial on the onboarding panel: a looping demonstration of the controller, a head-up display
/// and the orbiter, captioned for the controls in use, with a button that starts the flight.
///
/// Each time the component is enabled it starts one flow of passes; a pass that has begun runs to its end, and the
/// flow ends at the first pass boundary at which the component is no longer running, or at which a newer flow has
/// started. The flow's tweens move the controller's model, light its buttons and turn the orbiter on real time, and
/// drive the public members below, which the component copies into the demonstration HUD's record every frame. HUD
/// positions are in HUD units, angles in degrees; the controller moves in its parent's units.
class OnboardingAnimation final : public Component {
public:
    struct Parts {
        Handle<CanvasText> infoText;    ///< The caption.
        Handle<CanvasText> buttonText;  ///< The skip button's label.
        Handle<vdButton> skipButton;
        std::shared_ptr<Material> buttonMaterial;  ///< The trigger's; its "_Color" is black, or white while pulled.
        std::shared_ptr<Material> backMaterial;    ///< The back button's, likewise.
        Handle<SceneObject> controllerRoot;        ///< The whole controller model, slid and turned into view.
        Handle<SceneObject> controllerRotation;    ///< Below the root: tilted to steer.
        Handle<SceneObject> triggerButton;         ///< Pulled by a turn about its own x axis.
        Handle<SceneObject> touch;  ///< The finger's mark, a child of the touchpad, placed in the pad's units (±0.5).
        Handle<HudBehaviour> hud;   ///< The demonstration HUD, whose record the tutorial writes.
        Handle<SceneObject> orbiter;        ///< The orbiter of the outside view, turned as the player looks round.
        Handle<SceneObject> orbiterCamera;  ///< The outside view's camera, tilted as the player looks up.
    };
    using Setup = Parts;

    explicit OnboardingAnimation(Parts parts) : mParts(std::move(parts)) {}

    /// Hides the menu and resumes the flight.
    void Skip();

    float2 guidance{0};
    float roll = 0;
    float pitch = kRestingPitch;

    /// The caption's translation key for `step` with the controls in use: "TEXT_ONBOARDING_" + step, with "_DESK"
    /// after it when there is no headset.
    static std::string CaptionKey(const std::string& step, bool headset);

    static constexpr float kRestingPitch = -12.5f;
    /// What the demonstration HUD shows at each pass's start: the boresight, the horizon and ladder, the guidance cue
    /// and the caged velocity vector, 700 HUD units below the boresight.
    static HudConfig DemonstrationRecord();
    /// The number of flows started so far; each one knows its own.
    int flows() const { return mFlows; }
    int passes() const { return mPasses; }
    const Parts& parts() const { return mParts; }

protected:
    void ListMembers(MemberSearch& members) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The demonstration's tweens, which go with it.
    void Start(AnimationTarget target, std::string_view member, Value to, float duration, Curve curve, float delay = 0);
    Task<> Tween(AnimationTarget target, std::string_view member, Value to, float duration, Curve curve,
                 float delay = 0);
    static bool Gone(const Handle<OnboardingAnimation>& self);

    Task<> Flow(int flow);
    Task<> Pass(bool firstPass);
    Task<> Steer(float2 cue, float cueDelay, const char* member, float target, const float3& tilt);
    void Caption(const std::string& step);
    void Reset();

    Parts mParts;
    int mFlows = 0;
    int mPasses = 0;
    bool mHeadset = false;
    OwnedTweens mTweens;
};

}  // namespace qlor
