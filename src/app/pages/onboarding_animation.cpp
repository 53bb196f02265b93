/*
 * Plays the controls lesson as a looping coroutine. Flow repeats Pass, which resets the scene and
 * then shows the trigger, steering, view switching, looking around and the back button in turn.
 * Tweens write guidance, roll and pitch on this component, and OnUpdate copies them into the HUD's
 * record every frame. Each wait may end because the component is going, so the passes test Gone
 * before they touch a part again.
 */
#include "app/pages/onboarding_animation.h"

#include "app/application_main.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "engine/headset/headset.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "foundation/text/controls_wording.h"
#include "foundation/text/translation.h"
#include "foundation/tween/curves.h"
#include "foundation/tween/simple_animation.h"
#include "ui/widgets/vd_button.h"

namespace qlor {

// Doesn't wait for the tween. Keeping it in mTweens is what lets OnDestroy cancel it.
void OnboardingAnimation::Start(AnimationTarget target, std::string_view member, Value to, float duration, Curve curve,
                                float delay) {
    mTweens.Keep(SimpleAnimation::NewAnimation(target, member, std::move(to), duration, curve))->Start({}, delay);
}

// Like Start, but the caller resumes only when the tween has ended, delay included.
Task<> OnboardingAnimation::Tween(AnimationTarget target, std::string_view member, Value to, float duration,
                                  Curve curve, float delay) {
    co_await mTweens.Keep(SimpleAnimation::NewAnimation(target, member, std::move(to), duration, curve))
        ->StartTask(delay);
}

// The tweens find their targets by these names, so they must match the strings that Steer and the
// demonstrations use.
void OnboardingAnimation::ListMembers(MemberSearch& members) {
    members.Field("guidance", guidance);
    members.Field("roll", roll);
    members.Field("pitch", pitch);
}

HudConfig OnboardingAnimation::DemonstrationRecord() {
    HudConfig record;
    record.showBoresight = record.showHorizon = record.showPitchScales = record.showGuidance =
        record.showVelocityVector = ElementVisibility::on;
    record.velocityVector = {0, -700};
    record.velocityVectorIsCaged = 1;
    return record;
}

std::string OnboardingAnimation::CaptionKey(const std::string& step, bool headset) {
    return ControlsKey("TEXT_ONBOARDING_" + step, headset);
}

void OnboardingAnimation::OnCreate() {
    // Read once, so the captions keep the wording for the same kind of controls for as long as the
    // component lives.
    mHeadset = Headset::Get().IsPresent();
    if (mParts.skipButton) mParts.skipButton->OnClick.Add(Listener<>(this, &OnboardingAnimation::Skip));
}

void OnboardingAnimation::OnDestroy() { mTweens.CancelAll(); }

/// Cancelled as this component goes, a tween ends a wait of the pass, which must then start nothing more.
bool OnboardingAnimation::Gone(const Handle<OnboardingAnimation>& self) { return !self || self->IsDestroyed(); }

// Each enabling takes a new flow number. If the page is hidden and shown again during flow 1, flow
// 2 starts, and flow 1 ends at its next loop test because mFlows is now 2.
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
        // The exchange gives true once and false from then on.
        co_await self->Pass(std::exchange(firstPass, false));
    }
}

void OnboardingAnimation::Caption(const std::string& step) {
    if (mParts.infoText) mParts.infoText->text = Translation::Get(CaptionKey(step, mHeadset));
}

void OnboardingAnimation::Reset() {
    guidance = float2(0);
    roll = 0;
    pitch = kRestingPitch;
    // Replaces the whole record; OnUpdate then fills in the three animated values again.
    mParts.hud->mHudConfig = DemonstrationRecord();
    mParts.hud->Object().SetActive(false);
    mParts.orbiter->SetActive(false);
    mParts.touch->SetActive(false);
    mParts.orbiter->SetLocalEulerAngles({0, -40, 0});
    mParts.orbiterCamera->SetLocalRotation(kNoRotation);
    mParts.controllerRoot->SetLocalPosition({0, -130, 0});
    mParts.controllerRoot->SetLocalEulerAngles({0, -90, 0});
    mParts.controllerRotation->SetLocalPosition(float3(0));
    mParts.controllerRotation->SetLocalRotation(kNoRotation);
    mParts.triggerButton->SetLocalRotation(kNoRotation);
    mParts.buttonMaterial->SetColor(kMainColor, kBlack);
    mParts.backMaterial->SetColor(kMainColor, kBlack);
}

/// One demonstration: the cue moves, the attitude follows it back to the centre while the controller tilts.
Task<> OnboardingAnimation::Steer(float2 cue, float cueDelay, const char* member, float target, const float3& tilt) {
    const Handle<OnboardingAnimation> self(this);
    const auto gone = [&] { return Gone(self); };
    // The cue has to arrive before the attitude starts to follow it.
    co_await Tween(*this, "guidance", cue, 0.5f, CURVE_LINEAR, cueDelay);
    if (gone()) co_return;
    Start(*this, member, target, 2, CURVE_EASE_IN_OUT_CUBIC, 0.5f);
    Start(*this, "guidance", float2(0), 2, CURVE_EASE_IN_OUT_CUBIC, 0.5f);
    SceneObject& rotation = *mParts.controllerRotation;
    // The two tilts take 0.3 + 0.66 + 0.4 + 0.66 = 2.02 s, while the cue needs 2.5 s to return.
    // Steer therefore ends about half a second early, and the next cue's delay of 0.5 s keeps two
    // tweens from moving the guidance at once.
    co_await Tween(rotation, "localRotation", FromEuler(tilt), 0.66f, CURVE_EASE_IN_OUT_SINE, 0.3f);
    if (gone()) co_return;
    co_await Tween(rotation, "localRotation", kNoRotation, 0.66f, CURVE_EASE_IN_OUT_SINE, 0.4f);
}

Task<> OnboardingAnimation::Pass(bool firstPass) {
    const Handle<OnboardingAnimation> self(this);
    const auto gone = [&] { return Gone(self); };
    Reset();
    Caption("PRESS_TRIGGER");
    // Later passes skip this pause.
    if (firstPass) co_await Seconds(1);
    if (gone()) co_return;

    // The trigger, and the controller into view.
    Start(*mParts.triggerButton, "localRotation", FromEuler(-10, 0, 0), 0.5f, CURVE_EASE_IN_OUT_CUBIC, 1);
    // The trigger's turn has the same delay and length, so waiting for the colour covers both.
    co_await Tween(*mParts.buttonMaterial, kMainColor.Name(), kWhite, 0.5f, CURVE_EASE_IN_OUT_CUBIC, 1);
    if (gone()) co_return;
    SceneObject& root = *mParts.controllerRoot;
    Start(root, "localRotation", FromEuler(0, -30, 0), 1, CURVE_EASE_IN_OUT_CUBIC, 1);
    // Again one wait serves two equal tweens, the turn and the move.
    co_await Tween(root, "localPosition", float3(200, -130, 0), 1, CURVE_EASE_IN_OUT_CUBIC, 1);
    if (gone()) co_return;

    // Steering by the guidance cue.
    mParts.hud->Object().SetActive(true);
    Caption("GUIDANCE");
    // Each attitude starts where the last one ended: roll goes to -30 and back to 0, then pitch to
    // -10 and back to rest, so the lesson ends level.
    const struct {
        float2 cue;
        float delay;
        const char* member;
        float target;
        float3 tilt;
    } demonstrations[] = {
        {{-300, 0}, 1, "roll", -30, {0, 0, 30}},
        {{300, 0}, 0.5f, "roll", 0, {0, 0, -30}},
        {{0, 200}, 0.5f, "pitch", -10, {-20, 0, 0}},
        {{0, -200}, 0.5f, "pitch", kRestingPitch, {20, 0, 0}},
    };
    for (const auto& shown : demonstrations) {
        co_await Steer(shown.cue, shown.delay, shown.member, shown.target, shown.tilt);
        if (gone()) co_return;
    }

    // Switching between the cockpit and the outside view.
    Caption("CLICK_TOUCHPAD");
    // Also gives the last cue and attitude tweens time to finish before the HUD is hidden.
    co_await Seconds(0.5);
    for (int click = 0; click < 3; ++click) {
        // Covers the wait at the end of the previous round as well as the one before the loop.
        if (gone()) co_return;
        mParts.touch->SetActive(true);
        co_await Seconds(0.125);
        if (gone()) co_return;
        mParts.touch->SetActive(false);
        // Clicks 0 and 2 go outside and click 1 returns to the cockpit, so the orbiter is left in
        // view for the next step.
        const bool outside = click != 1;
        mParts.hud->Object().SetActive(!outside);
        mParts.orbiter->SetActive(outside);
        co_await Seconds(click == 2 ? 1 : 1.5);
    }
    if (gone()) co_return;

    // Looking around the orbiter.
    Caption("SWIPE_TOUCHPAD");
    SceneObject& touch = *mParts.touch;
    touch.SetActive(true);
    // The touch mark crosses from 0.4 to -0.4 in the same 1.5 s in which the orbiter turns from
    // -40 degrees to none.
    touch.SetLocalPosition({0.4f, 0, 0});
    Start(touch, "localPosition", float3(-0.4f, 0, 0), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    co_await Tween(*mParts.orbiter, "localRotation", kNoRotation, 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    if (gone()) co_return;
    touch.SetActive(false);
    co_await Seconds(0.5);
    if (gone()) co_return;
    touch.SetActive(true);
    touch.SetLocalPosition({0, -0.4f, 0});
    Start(touch, "localPosition", float3(0, 0.4f, 0), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    co_await Tween(*mParts.orbiterCamera, "localRotation", FromEuler(-10, 0, 0), 1.5f, CURVE_EASE_IN_OUT_CUBIC);
    if (gone()) co_return;
    touch.SetActive(false);

    // Back to the menu: two presses of the back button while the orbiter turns on.
    Caption("CLICK_BACK");
    Start(*mParts.orbiter, "localRotation", FromEuler(0, 0, 10), 1.5f, CURVE_EASE_IN);
    co_await Seconds(1);
    if (gone()) co_return;
    // With the second before it, this makes up the 1.5 s of the orbiter's first turn.
    co_await Seconds(0.5);
    for (int press = 0; press < 2; ++press) {
        if (gone()) co_return;
        mParts.backMaterial->SetColor(kMainColor, kWhite);
        co_await Seconds(0.125);
        if (gone()) co_return;
        mParts.backMaterial->SetColor(kMainColor, kBlack);
        // Only the first press is followed by a pause; after the second the orbiter turns on at
        // once.
        if (press == 0) co_await Seconds(1.5);
    }
    if (gone()) co_return;
    Start(*mParts.orbiter, "localRotation", FromEuler(0, 0, 20), 1.5f, CURVE_EASE_OUT);
    // Outlasts the 1.5 s turn, which would otherwise still be moving the orbiter when the next
    // pass resets it.
    co_await Seconds(2);
    if (gone()) co_return;

    const std::string roger = Translation::Get("TEXT_ONBOARDING_SKIP_BUTTON_ROGER");
    // Reached only at the end of a full pass, so the button changes its wording once the whole
    // lesson has been seen. Reset doesn't change it back.
    if (mParts.skipButton) mParts.skipButton->Object().name = roger;
    if (mParts.buttonText) mParts.buttonText->text = roger;
    // Counts completed passes; one that leaves early is not included.
    ++mPasses;
}

// Changes made to these three values directly in the HUD's record last only until the next frame.
void OnboardingAnimation::OnUpdate() {
    HudConfig& shown = mParts.hud->mHudConfig;
    shown.guidance = guidance;
    shown.roll = roll;
    shown.pitch = pitch;
}

}  // namespace qlor
