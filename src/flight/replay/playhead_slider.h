#pragma once

#include "engine/canvas/canvas_rect.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace qlor {

struct PointerEvent;

/// A horizontal slider on a canvas: a value between two ends, which the pointer sets by pressing or dragging along the
/// object's CanvasRect. Its `fill` is stretched from the left edge to the value and its `knob` is put at the value;
/// both are children with CanvasRects. Setting a different value, by hand or in code, calls `ValueChanged`.
class PlayheadSlider final : public Component {
public:
    struct Setup;

    explicit PlayheadSlider(Setup setup);
    PlayheadSlider();

    float Value() const { return mValue; }
    float MinValue() const { return mMinValue; }
    float MaxValue() const { return mMaxValue; }
    /// Limited to the range.
    void SetValue(float value);
    /// Limits the value to the new range without calling `ValueChanged`.
    void SetRange(float minValue, float maxValue);
    /// 0 at the left end to 1 at the right.
    float Share() const;

    Event<float> ValueChanged;
    Handle<CanvasRect> fill;
    Handle<CanvasRect> knob;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void Press(const PointerEvent& event);

    float mMinValue = 0;
    float mMaxValue = 1;
    float mValue = 0;
};

struct PlayheadSlider::Setup {
    Handle<CanvasRect> fill;
    Handle<CanvasRect> knob;
    float minValue = 0;
    float maxValue = 1;
};

}  // namespace qlor
