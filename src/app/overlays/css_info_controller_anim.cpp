/*
 * Plays the controller demonstration as an endless row of passes, each built from seven tweens. A
 * pass first puts the parts back to their starting pose, then starts six delayed tweens for the
 * trigger and its colour, and last the long turn. Only the turn is awaited, so it sets the length
 * of a pass.
 */
#include "app/overlays/css_info_controller_anim.h"

#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "foundation/tween/curves.h"

namespace qlor {
namespace {

const quaternion kTop = FromEuler(45, 180, 0);
const quaternion kSide = FromEuler(22.5f, 67.5f, 0);
const quaternion kPulled = FromEuler(-10, 0, 0);
constexpr float kTurnSeconds = 5;
constexpr float kPressSeconds = 0.5f;

}  // namespace

void CssInfoControllerAnim::OnEnable() {
    // Started and forgotten: it ends itself when this component stops.
    Flow();
}

void CssInfoControllerAnim::OnDisable() {
    // Slots that no pass has filled yet are null.
    for (const SimpleAnimation::Ptr& animation : animations) {
        if (animation) animation->Cancel();
    }
}

Task<> CssInfoControllerAnim::Flow() {
    // The component may be destroyed while a pass is awaited, so the loop tests a handle rather
    // than this.
    const Handle<CssInfoControllerAnim> self(this);
    while (self && self->IsRunning()) co_await self->Pass();
}

Task<> CssInfoControllerAnim::Pass() {
    ++mPasses;
    mSetup.controllerRoot->SetLocalRotation(kTop);
    mSetup.triggerButton->SetLocalRotation(kNoRotation);
    mSetup.buttonMaterial->SetColor(kMainColor, kBlack);

    // Pulled at 2 s, let go at 2.5 s and pulled again at 3 s; the trigger lights up while it is in.
    const auto press = [](Reflected& target, std::string_view member, Value to, float delay) {
        return SimpleAnimation::NewAnimation(target, member, std::move(to), kPressSeconds, CURVE_EASE_IN_OUT_CUBIC)
            ->Start({}, delay);
    };
    SceneObject& trigger = *mSetup.triggerButton;
    Material& button = *mSetup.buttonMaterial;
    // Each press lasts 0.5 s, so the three abut without overlapping and end at 3.5 s, well inside
    // the 5 s turn.
    animations[1] = press(trigger, "localRotation", kPulled, 2);
    animations[2] = press(trigger, "localRotation", kNoRotation, 2.5f);
    animations[3] = press(trigger, "localRotation", kPulled, 3);
    animations[4] = press(button, kMainColor.Name(), kWhite, 2);
    animations[5] = press(button, kMainColor.Name(), kBlack, 2.5f);
    animations[6] = press(button, kMainColor.Name(), kWhite, 3);

    animations[0] =
        SimpleAnimation::NewAnimation(*mSetup.controllerRoot, "localRotation", kSide, kTurnSeconds, CURVE_EASE_OUT);
    co_await animations[0]->StartTask();
}

}  // namespace qlor
