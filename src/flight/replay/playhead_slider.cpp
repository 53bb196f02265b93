#include "flight/replay/playhead_slider.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/scene/scene_object.h"

namespace qlor {

PlayheadSlider::PlayheadSlider(Setup setup)
    : fill(std::move(setup.fill)), knob(std::move(setup.knob)), mMinValue(setup.minValue), mMaxValue(setup.maxValue) {}

PlayheadSlider::PlayheadSlider() : PlayheadSlider(Setup{}) {}

void PlayheadSlider::OnCreate() {
    PointerTrigger& trigger =
        Object().Find<PointerTrigger>() ? Object().Get<PointerTrigger>() : Object().Add<PointerTrigger>();
    const Listener<const PointerEvent&> press(this, &PlayheadSlider::Press);
    trigger.On(PointerAction::Down).Add(press);
    trigger.On(PointerAction::Drag).Add(press);
}

void PlayheadSlider::SetValue(float value) {
    value = std::clamp(value, mMinValue, std::max(mMinValue, mMaxValue));
    if (value == mValue) return;
    mValue = value;
    ValueChanged(mValue);
}

void PlayheadSlider::SetRange(float minValue, float maxValue) {
    mMinValue = minValue;
    mMaxValue = maxValue;
    mValue = std::clamp(mValue, mMinValue, std::max(mMinValue, mMaxValue));
}

float PlayheadSlider::Share() const {
    return mMaxValue > mMinValue ? (mValue - mMinValue) / (mMaxValue - mMinValue) : 0;
}

/// The pointer's place is in its canvas's frame, from the canvas's bottom left corner.
void PlayheadSlider::Press(const PointerEvent& event) {
    const Canvas* canvas = Object().FindUpward<Canvas>();
    if (!canvas) return;
    const SceneObject& root = canvas->Object();
    const float3 onCanvas(event.position + AreaOf(root).min, 0);
    const float3 local = Object().PointToLocal(root.PointToScene(onCanvas));
    const Rect area = AreaOf(Object());
    const float share = area.Size().x > 0 ? Clamp01((local.x - area.min.x) / area.Size().x) : 0;
    SetValue(mMinValue + share * (mMaxValue - mMinValue));
}

void PlayheadSlider::OnLateUpdate() {
    const float share = Share();
    if (fill) fill->anchorMax.x = share;
    if (knob) knob->anchorMin.x = knob->anchorMax.x = share;
}

}  // namespace qlor
