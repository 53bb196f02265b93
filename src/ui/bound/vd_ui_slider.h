#pragma once

#include "app/settings/data_binding.h"
#include "ui/widgets/vd_ui_element.h"

namespace qlor {

class CanvasImage;
class CanvasText;
class Slider;

struct vdUiSliderSettings {
    /// A dotted settings path of a float or int property. Its FloatRange, if any, becomes the slider's range.
    std::string modelBinding = {};
    Handle<Slider> slider = {};
    Handle<CanvasText> titleText = {};
    Handle<CanvasText> valueText = {};
    bool showNumericValue = true;
    /// For float values; an int is written as it is.
    std::string valueFormat = "{0:#,##0.0}";
};

/// A styled slider bound to a number setting, with a title (the object's translated name) and a read-out. The model
/// moves the slider, the slider writes its value back, and the property's setter ends the loop after one pass.
class vdUiSlider final : public vdUiElement, public vdUiSliderSettings {
public:
    using Setup = vdUiSliderSettings;

    explicit vdUiSlider(Setup setup = {}) : vdUiSliderSettings(std::move(setup)) {}

    /// Before initialisation it only stores the path.
    void SetModelBinding(const std::string& path);

    float value() const;
    /// Like moving the slider: clamped, and written to the model while bound.
    void SetValue(float value);
    bool isDisabled() const { return mDisabled; }
    void SetIsDisabled(bool disabled) { mDisabled = disabled; }

    /// Model to widget. Throws ArgumentError for a value that is neither a float nor an int.
    void SetValueFromModel(const Value& value);
    /// Widget to model: writes the slider's current value, converted to the property's type.
    void UpdateModel(float value);

    /// Re-raises the slider's changes.
    Event<float> onValueChanged;

private:
    void OnCreate() override;
    void OnEnable() override { Bind(); }
    void OnDisable() override { Unbind(); }

    void Bind();
    void Unbind();

    DataBinding::PropertyReference mModelProperty;
    Handle<CanvasImage> mFocusBorder;
    bool mDisabled = false;
};

}  // namespace qlor
