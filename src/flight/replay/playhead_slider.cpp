/*
 * Turns presses and drags along the track into a value and draws the fill and the knob from it in
 * each late update. Both pointer actions go through Press to SetValue, the one place that raises
 * ValueChanged.
 */
#include "flight/replay/playhead_slider.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/canvas/pointer/track_share.h"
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
    // std::clamp needs a lower bound that is not above the upper one. With a range of 5 to 3 the
    // inner max makes both 5.
    value = std::clamp(value, mMinValue, std::max(mMinValue, mMaxValue));
    // A listener that sets the same value again ends here instead of looping.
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
    // An empty range gives 0 instead of a division by zero.
    return mMaxValue > mMinValue ? (mValue - mMinValue) / (mMaxValue - mMinValue) : 0;
}

void PlayheadSlider::Press(const PointerEvent& event) {
    if (Object().FindUpward<Canvas>()) SetValue(mMinValue + ShareAlongTrack(Object(), event) * (mMaxValue - mMinValue));
}

void PlayheadSlider::OnLateUpdate() { ShowTrackShare(fill.Get(), knob.Get(), Share()); }

}  // namespace qlor
