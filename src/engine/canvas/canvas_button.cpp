/*
 * Turns the pointer events of the object's trigger into two flags, derives a state from them and
 * fades the target image's colour toward that state's tint. The listeners only record hovering and
 * pressing or raise the click, and the colour is written in the update. Changes to `interactable`,
 * `selected` or `colors` therefore show at the next update, with no notice needed.
 */
#include "engine/canvas/canvas_button.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace qlor {

void CanvasButton::OnCreate() {
    if (!targetGraphic) targetGraphic = Object().Find<CanvasImage>();
    PointerTrigger* trigger = Object().Find<PointerTrigger>();
    if (!trigger) trigger = &Object().Add<PointerTrigger>();
    const auto on = [&](PointerAction action, auto handler) {
        trigger->On(action).Add(Listener<const PointerEvent&>(this, handler));
    };
    on(PointerAction::Enter, [this](const PointerEvent&) { mHovered = true; });
    on(PointerAction::Exit, [this](const PointerEvent&) { mHovered = false; });
    on(PointerAction::Down, [this](const PointerEvent&) { mPressed = true; });
    on(PointerAction::Up, [this](const PointerEvent&) { mPressed = false; });
    on(PointerAction::Click, [this](const PointerEvent&) {
        if (interactable) onClick();
    });
    mFrom = mTo = TargetTint();
}

// The first match wins: a held press outranks hovering, so the button stays Pressed while the
// pointer is dragged off it, until Up arrives.
CanvasButton::State CanvasButton::CurrentState() const {
    if (!interactable) return State::Disabled;
    if (mPressed) return State::Pressed;
    if (mHovered) return State::Highlighted;
    return selected ? State::Selected : State::Normal;
}

Color CanvasButton::TargetTint() const {
    Color tint = colors.normalColor;
    switch (CurrentState()) {
        case State::Normal: break;
        case State::Highlighted: tint = colors.highlightedColor; break;
        case State::Pressed: tint = colors.pressedColor; break;
        case State::Selected: tint = colors.selectedColor; break;
        case State::Disabled: tint = colors.disabledColor; break;
    }
    return tint * colors.colorMultiplier;
}

void CanvasButton::OnUpdate() {
    const Color target = TargetTint();
    if (target != mTo) {
        // Must run before `mTo` is replaced. A fade cut short goes on from the blend it had
        // reached: halfway from 1 to 0.78 the new one starts at 0.89.
        mFrom = mFade >= 1 ? mTo : mFrom + (mTo - mFrom) * mFade;
        mTo = target;
        mFade = 0;
    }
    // A duration of zero jumps to the end and avoids the division. With 0.1 seconds, a frame of
    // 0.02 advances the fade by 0.2.
    mFade = colors.fadeDuration > 0 ? std::min(1.0f, mFade + Time::RealDelta() / colors.fadeDuration) : 1;
    if (targetGraphic) targetGraphic->color = mFrom + (mTo - mFrom) * mFade;
}

}  // namespace qlor
