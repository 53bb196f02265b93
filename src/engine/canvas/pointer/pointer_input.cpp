/*
 * Polls the active controller once per update and turns its state into events for triggers. The
 * steps build on each other: the ray yields the hits, the hits place the cursor and give the
 * hovered triggers, and a press or release then goes by those triggers. One event object is kept
 * across frames, so what raycasters and presses write to it stays until overwritten. The
 * thumbstick bypasses the hits and goes to the selected object.
 */
#include "engine/canvas/pointer/pointer_input.h"

#include "engine/core/per_engine.h"
#include "engine/headset/headset.h"
#include "engine/scene/scene_object.h"

namespace qlor {
namespace {

constexpr float kMoveThreshold = 0.6f;

void SendTo(const Handle<SceneObject>& object, PointerAction action, const PointerEvent& event = {}) {
    if (PointerTrigger* trigger = object ? object->Find<PointerTrigger>() : nullptr) trigger->Send(action, event);
}

/// Tells those of `triggers` that are not among `others`.
void SendToRest(const auto& triggers, const auto& others, PointerAction action, const PointerEvent& event) {
    for (const Handle<PointerTrigger>& trigger : triggers) {
        if (trigger && std::ranges::find(others, trigger) == others.end()) trigger->Send(action, event);
    }
}

MoveDirection DirectionOf(float2 stick) {
    // On an exact diagonal the vertical axis wins: (0.5, 0.5) is Up.
    if (std::abs(stick.x) > std::abs(stick.y)) return stick.x < 0 ? MoveDirection::Left : MoveDirection::Right;
    return stick.y < 0 ? MoveDirection::Down : MoveDirection::Up;
}

}  // namespace

Selection& Selection::Get() { return PerEngine<Selection>(); }

void Selection::Set(SceneObject* object) {
    if (mCurrent == object) return;
    // The new object is in place before `Deselect` goes out, so its listeners already see it as
    // `Current`.
    SendTo(std::exchange(mCurrent, object), PointerAction::Deselect);
    SendTo(mCurrent, PointerAction::Select);
}

void PointerInput::OnEnable() {
    Selection& selection = Selection::Get();
    // A selection that still exists is kept, so switching the input off and on does not move the
    // focus back to `first`.
    if (!selection.Current()) selection.Set(selection.first.Get());
}

void PointerInput::OnUpdate() {
    const Controller& controller = Headset::Get().ActiveController();
    const Ray& pointer = controller.pointer;
    mEvent.ray = {Object().PointToScene(pointer.origin), Object().DirectionToScene(pointer.direction)};
    CastRay();
    UpdateCursor(Object().PointToScene(controller.pose.position));
    UpdateHover();
    if (controller.WentDown(Button::Trigger)) {
        Press();
    } else if (!controller.IsHeld(Button::Trigger)) {
        // Runs in every frame without the trigger held, and sends nothing unless a press is open.
        Release();
    } else if (mPressed && mPressed->IsRunning()) {
        mPressed->Send(PointerAction::Drag, mEvent);
    }
    UpdateMove(controller.thumbstick);
}

void PointerInput::OnDisable() {
    // Without hits the hover update sends `Exit` to every trigger still hovered. The release after
    // it finds nothing hovered, and so sends `Up` but no `Click`.
    mHits.clear();
    UpdateHover();
    Release();
}

void PointerInput::CastRay() {
    mHits.clear();
    mRaycasters = Raycaster::All();  // Their listeners may switch others on and off.
    for (const Handle<Raycaster>& raycaster : mRaycasters) {
        if (!raycaster || !raycaster->IsRunning()) continue;
        raycaster->Guarded("Raycast", [&] { raycaster->Raycast(mEvent, mHits); });
    }
}

void PointerInput::UpdateHover() {
    // Last frame's triggers become the ones to compare with, and the older list's storage is used
    // again.
    std::swap(mHovered, mHoveredBefore);
    mHovered.clear();
    for (const SceneObject* object = Pointed(); object; object = object->Parent()) {
        PointerTrigger* trigger = object->Find<PointerTrigger>();
        if (trigger && trigger->IsRunning()) mHovered.emplace_back(trigger);
    }
    SendToRest(mHoveredBefore, mHovered, PointerAction::Exit, mEvent);
    SendToRest(mHovered, mHoveredBefore, PointerAction::Enter, mEvent);
}

void PointerInput::Press() {
    // Set before `Down` is sent, so that its listeners can read it: true if the ray hit nothing or
    // its first hit is not a graphic.
    mEvent.eligibleForClick = mHits.empty() || !mHits.front().isGraphic;
    mPressed = mHovered.empty() ? nullptr : mHovered.front();
    if (mPressed) mPressed->Send(PointerAction::Down, mEvent);
}

void PointerInput::Release() {
    mEvent.eligibleForClick = false;
    // Cleared before anything is sent: a listener that disables this component gets here again
    // through `OnDisable`, and must not cause a second `Up`.
    const Handle<PointerTrigger> pressed = std::exchange(mPressed, nullptr);
    if (!pressed) return;
    // Decided before `Up`, whose listeners may change what is hovered.
    const bool isClick = !mHovered.empty() && mHovered.front() == pressed;
    pressed->Send(PointerAction::Up, mEvent);
    if (isClick) pressed->Send(PointerAction::Click, mEvent);
}

void PointerInput::UpdateMove(float2 stick) {
    // Only the step past the threshold counts: lengths of 0.3, 0.7 and 0.8 in turn send one move,
    // and the stick must come back before the next. The flag is kept up to date even with nothing
    // selected, so a stick already held out does not move a new selection.
    const bool wasOut = std::exchange(mStickIsOut, length(stick) > kMoveThreshold);
    SceneObject* selected = Selection::Get().Current();
    if (!mStickIsOut || wasOut || !selected || !selected->IsActiveInHierarchy()) return;
    mEvent.moveDirection = DirectionOf(stick);
    SendTo(selected, PointerAction::Move, mEvent);
}

void PointerInput::UpdateCursor(const float3& hand) {
    if (!cursor) return;
    // The cursor starts at the hand, while the direction is that of the pointer ray, whose origin
    // may differ.
    if (mHits.empty()) return cursor->SetCursorRay({hand, mEvent.ray->direction});
    cursor->SetCursorStartDest(hand, mHits.front().worldPosition, mHits.front().worldNormal);
}

}  // namespace qlor
