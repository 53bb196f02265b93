/*
 * Turns presses and drags along the track into a limited number and passes its share of the range
 * to ShowTrackShare once a frame. Pointer input, callers and range changes all go through
 * SetValue, which limits first and raises the event only when the stored value differs.
 */
#include "ui/bound/slider.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/canvas/pointer/track_share.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void Slider::OnCreate() {
    PointerTrigger& trigger =
        Object().Find<PointerTrigger>() ? Object().Get<PointerTrigger>() : Object().Add<PointerTrigger>();
    const Listener<const PointerEvent&> press(this, &Slider::Press);
    trigger.On(PointerAction::Down).Add(press);
    trigger.On(PointerAction::Drag).Add(press);
    // Assigned directly, so fitting the initial 0 into a range such as 5 to 10 gives 5 without
    // raising the event.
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

// A range of no width gives 0 instead of dividing by zero. In a range of 2 to 10, the value 4
// gives 0.25.
float Slider::Share() const { return maxValue > minValue ? (mValue - minValue) / (maxValue - minValue) : 0; }

void Slider::Press(const PointerEvent& event) {
    if (Object().FindUpward<Canvas>()) SetValue(minValue + ShareAlongTrack(Object(), event) * (maxValue - minValue));
}

void Slider::OnLateUpdate() { ShowTrackShare(fill.Get(), knob.Get(), Share()); }

}  // namespace qlor
