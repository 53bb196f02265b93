#include "ui/bound/slider.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void Slider::OnCreate() {
    PointerTrigger& trigger =
        Object().Find<PointerTrigger>() ? Object().Get<PointerTrigger>() : Object().Add<PointerTrigger>();
    const Listener<const PointerEvent&> press(this, &Slider::Press);
    trigger.On(PointerAction::Down).Add(press);
    trigger.On(PointerAction::Drag).Add(press);
    mValue = Limited(mValue);
}

float Slider::Limited(float value) const {
    value = std::clamp(value, minValue, std::max(minValue, maxValue));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    value = Limited(value);
    if (value == mValue) return;
    mValue = value;
    onValueChanged(mValue);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(mValue);
}

float Slider::Share() const { return maxValue > minValue ? (mValue - minValue) / (maxValue - minValue) : 0; }

/// The pointer's place is in its canvas's frame, from the canvas's bottom left corner.
void Slider::Press(const PointerEvent& event) {
    const Canvas* canvas = Object().FindUpward<Canvas>();
    if (!canvas) return;
    const SceneObject& root = canvas->Object();
    const float3 onCanvas(event.position + AreaOf(root).min, 0);
    const float3 local = Object().PointToLocal(root.PointToScene(onCanvas));
    const Rect area = AreaOf(Object());
    const float share = area.Size().x > 0 ? Clamp01((local.x - area.min.x) / area.Size().x) : 0;
    SetValue(minValue + share * (maxValue - minValue));
}

void Slider::OnLateUpdate() {
    const float share = Share();
    if (fill) fill->anchorMax.x = share;
    if (knob) knob->anchorMin.x = knob->anchorMax.x = share;
}

}  // namespace qlor
