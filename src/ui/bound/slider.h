#pragma once

#include "engine/canvas/canvas_rect.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace qlor {

struct PointerEvent;

struct SliderSettings {
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Children with CanvasRects: `fill` stretches from the left edge to the value, `knob` stands at the value.
    Handle<CanvasRect> fill = {};
    Handle<CanvasRect> knob = {};
};

/// A horizontal slider on a canvas, set by pressing or dragging the pointer along its object's CanvasRect, which needs
/// a PointerTrigger. Its value always lies within the range, whole in whole-number mode; every change, by hand or in
/// code, raises `onValueChanged`.
class Slider final : public Component, public SliderSettings {
public:
    using Setup = SliderSettings;

    explicit Slider(Setup setup = {}) : SliderSettings(std::move(setup)) {}

    float value() const { return mValue; }
    void SetValue(float value);
    /// The value is brought into the new range, raising `onValueChanged` if that changes it.
    void SetRange(float min, float max);
    /// 0 at the left end to 1 at the right.
    float Share() const;

    Event<float> onValueChanged;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void Press(const PointerEvent& event);
    float Limited(float value) const;

    float mValue = 0;
};

}  // namespace qlor
