#include "app/pages/onboarding_animation.h"

#include "app/application_main.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "engine/headset/headset.h"
#include "foundation/text/controls_wording.h"
#include "foundation/text/translation.h"
#include "foundation/tween/curves.h"
#include "foundation/tween/simple_animation.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// Canvas units of the demonstration display for one HUD unit, and for one degree of pitch.
constexpr float kHudScale = 0.18f;
constexpr float kPitchScale = 4;
/// The radius of the bank scale, canvas units.
constexpr float kBankRadius = 92;
/// Canvas units of touchpad for its whole width.
constexpr float kPadSize = 96;
/// The orbiter picture slides this far for a degree of turn, canvas units.
constexpr float kTurnScale = 2.5f;
/// The controller starts this far left of its place, canvas units.
constexpr float kControllerSlide = 60;

/// Moves a rectangle of fixed size so that its centre lies `centre` from its anchor.
void Centre(CanvasRect& rect, float2 centre) {
    const float2 half = (rect.offsetMax - rect.offsetMin) / 2.0f;
    rect.offsetMin = centre - half;
    rect.offsetMax = centre + half;
}

Color Lit(float share) { return Color::From(glm::mix(Look::kDim.Rgba(), Look::kAccent.Rgba(), share)); }

}  // namespace

void OnboardingAnimation::ListMembers(MemberSearch& members) {
    members.Field("guidance", guidance);
    members.Field("roll", roll);
    members.Field("pitch", pitch);
    members.Field("triggerPull", triggerPull);
    members.Field("backPress", backPress);
    members.Field("touchPosition", touchPosition);
    members.Field("controllerOffset", controllerOffset);
    members.Field("orbiterTurn", orbiterTurn);
}

std::string OnboardingAnimation::CaptionKey(const std::string& step, bool headset) {
    return ControlsKey("TEXT_ONBOARDING_" + step, headset);
}

void OnboardingAnimation::OnCreate() {
    mHeadset = Headset::Get().IsPresent();
    if (mParts.skipButton) mParts.skipButton->OnClick.Add(Listener<>(this, &OnboardingAnimation::Skip));
}

void OnboardingAnimation::OnEnable() {
    // Started and forgotten: it ends itself when this component stops or a newer flow begins.
    Flow(++mFlows);
}

void OnboardingAnimation::Skip() {
    const Handle<ApplicationMain> main = ApplicationMain::INSTANCE();
    if (!main) return;
    main->ui->HideMenu();
    main->SetPaused(false);
}

Task<> OnboardingAnimation::Flow(int flow) {
    const Handle<OnboardingAnimation> self(this);
    bool firstPass = true;
    while (self && self->IsRunning() && self->mFlows == flow) {
        co_await self->Pass(std::exchange(firstPass, false));
    }
}

void OnboardingAnimation::Start(const char* member, Value to, float duration, Curve curve, float delay) {
    SimpleAnimation::NewAnimation(*this, member, std::move(to), duration, curve)->Start({}, delay);
}

Task<> OnboardingAnimation::Tween(const char* member, Value to, float duration, Curve curve, float delay) {
    co_await SimpleAnimation::NewAnimation(*this, member, std::move(to), duration, curve)->StartTask(delay);
}

void OnboardingAnimation::Caption(const std::string& step) {
    if (mParts.infoText) mParts.infoText->text = Translation::Get(CaptionKey(step, mHeadset));
}

void OnboardingAnimation::Reset() {
    guidance = float2(0);
    roll = 0;
    pitch = kRestingPitch;
    triggerPull = backPress = 0;
    touchPosition = float2(0);
    controllerOffset = {-kControllerSlide, 0};
    orbiterTurn = float2(0);
    mParts.hud->SetActive(false);
    mParts.orbiter->SetActive(false);
    mParts.touch->Object().SetActive(false);
}

/// One demonstration: the cue moves, the attitude follows it back to the centre while the controller tilts.
Task<> OnboardingAnimation::Steer(float2 cue, float cueDelay, const char* member, float target) {
    const Handle<OnboardingAnimation> self(this);
    co_await Tween("guidance", cue, 0.5f, CURVE_LINEAR, cueDelay);
    if (!self) co_return;
    Start(member, target, 2, CURVE_EASE_IN_OUT_CUBIC, 0.5f);
    Start("guidance", float2(0), 2, CURVE_EASE_IN_OUT_CUBIC, 0.5f);
    const float2 tilt = cue.x != 0 ? float2(cue.x > 0 ? 40 : -40, 0) : float2(0, cue.y > 0 ? -30 : 30);
    co_await Tween("controllerOffset", tilt, 0.66f, CURVE_EASE_IN_OUT_SINE, 0.3f);
    if (!self) co_return;
    co_await Tween("controllerOffset", float2(0), 0.66f, CURVE_EASE_IN_OUT_SINE, 0.4f);
}

Task<> OnboardingAnimation::Pass(bool firstPass) {
    const Handle<OnboardingAnimation> self(this);
    const auto gone = [&] { return !self; };
    Reset();
    Caption("PRESS_TRIGGER");
    if (firstPass) co_await Seconds(1);

    // The trigger, and the controller into view.
    co_await Tween("triggerPull", 1.0f, 0.5f, CURVE_EASE_IN_OUT_CUBIC, 1);
    if (gone()) co_return;
    co_await Tween("controllerOffset", float2(0), 1, CURVE_EASE_IN_OUT_CUBIC, 1);
    if (gone()) co_return;

    // Steering by the guidance cue.
    mParts.hud->SetActive(true);
    Caption("GUIDANCE");
    const struct {
        float2 cue;
        float delay;
        const char* member;
        float target;
    } demonstrations[] = {
        {{-300, 0}, 1, "roll", -30},
        {{300, 0}, 0.5f, "roll", 0},
        {{0, 200}, 0.5f, "pitch", -10},
        {{0, -200}, 0.5f, "pitch", kRestingPitch},
    };
    for (const auto& shown : demonstrations) {
        co_await Steer(shown.cue, shown.delay, shown.member, shown.target);
        if (gone()) co_return;
    }

    // Switching between the cockpit and the outside view.
    Caption("CLICK_TOUCHPAD");
    co_await Seconds(0.5);
    for (int click = 0; click < 3; ++click) {
        if (gone()) co_return;
        mParts.touch->Object().SetActive(true);
        co_await Seconds(0.125);
        if (gone()) co_return;
        mParts.touch->Object().SetActive(false);
        const bool outside = click != 1;
        mParts.hud->SetActive(!outside);
        mParts.orbiter->SetActive(outside);
        co_await Seconds(click == 2 ? 1 : 1.5);
    }
    if (gone()) co_return;

    // Looking around the orbiter.
    Caption("SWIPE_TOUCHPAD");
    mParts.touch->Object().SetActive(true);
    touchPosition = {0.4f, 0};
    Start("touchPosition", float2(-0.4f, 0), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    co_await Tween("orbiterTurn", float2(40, 0), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    if (gone()) co_return;
    mParts.touch->Object().SetActive(false);
    co_await Seconds(0.5);
    if (gone()) co_return;
    mParts.touch->Object().SetActive(true);
    touchPosition = {0, -0.4f};
    Start("touchPosition", float2(0, 0.4f), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    co_await Tween("orbiterTurn", float2(40, -10), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    if (gone()) co_return;
    mParts.touch->Object().SetActive(false);

    // Back to the menu.
    Caption("CLICK_BACK");
    co_await Seconds(1.5);
    for (int press = 0; press < 2; ++press) {
        if (gone()) co_return;
        backPress = 1;
        co_await Seconds(0.125);
        if (gone()) co_return;
        backPress = 0;
        co_await Seconds(press == 0 ? 1.5 : 2);
    }
    if (gone()) co_return;

    const std::string roger = Translation::Get("TEXT_ONBOARDING_SKIP_BUTTON_ROGER");
    if (mParts.skipButton) mParts.skipButton->Object().name = roger;
    if (mParts.buttonText) mParts.buttonText->text = roger;
    ++mPasses;
}

void OnboardingAnimation::OnUpdate() {
    Centre(*mParts.controller, controllerOffset);
    mParts.trigger->color = Lit(triggerPull);
    mParts.backButton->color = Lit(backPress);
    Centre(*mParts.touch, touchPosition * kPadSize);
    Centre(*mParts.guidanceCue, guidance * kHudScale);
    Centre(*mParts.horizon, {0, -pitch * kPitchScale});
    const float bank = glm::radians(-roll);
    Centre(*mParts.bankMarker, kBankRadius * float2(std::sin(bank), std::cos(bank)));
    Centre(*mParts.orbiterPicture, {-orbiterTurn.x * kTurnScale + 50, orbiterTurn.y * kTurnScale});
}

}  // namespace qlor
