/*
 * Keeps a slider, its read-out and one number setting in step. Bind connects both directions and
 * Unbind cuts them, following the component's enabling and disabling. A model change moves the
 * slider, whose event is passed on through onValueChanged to UpdateModel, which writes the
 * slider's limited value back.
 */
#include "ui/bound/vd_ui_slider.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "ui/bound/slider.h"

namespace qlor {

void vdUiSlider::OnCreate() {
    Initialize();
    // This forwarding is separate from Bind and Unbind, so other listeners of onValueChanged still
    // hear the slider while the model is disconnected.
    if (slider) slider->onValueChanged.Add({this, [this](float v) { onValueChanged(v); }});
    SetModelBinding(modelBinding);
}

void vdUiSlider::SetModelBinding(const std::string& path) {
    if (!isInitialized) {
        modelBinding = path;
        return;
    }
    // Unbind removes the model listener by path, so it must run while modelBinding still holds the
    // old one.
    Unbind();
    modelBinding = path;
    if (!path.empty()) {
        const SettingsProperty& property = DataBinding::INSTANCE()->PropertyAtPath(path).Property();
        // Whole numbers are switched on before the range is set, so that the limiting in SetRange
        // already rounds.
        if (std::holds_alternative<int>(property.GetValue())) slider->wholeNumbers = true;
        // UpdateModel is not subscribed at this point, so fitting the slider's old value into the
        // new range is not written to the newly bound property.
        if (property.range) slider->SetRange(property.range->min, property.range->max);
    }
    mFocusBorder = Object().Find<CanvasImage>();
    if (!mFocusBorder) throw InvalidOperationError("{0} needs an image of its own for its focus border", ToString());
    mFocusBorder->type = ImageType::Sliced;
    mFocusBorder->SetEnabled(false);
    if (titleText) {
        titleText->text = Object().name;
        titleText->SetEnabled(true);
        if (const vdButtonStyle* style = ButtonStyle()) {
            titleText->font = style->text.font;
            titleText->style.size = float(style->text.size);
            titleText->color = style->text.normal;
        }
    }
    if (IsRunning()) Bind();
}

float vdUiSlider::value() const { return slider->value(); }

void vdUiSlider::SetValue(float value) { slider->SetValue(value); }

void vdUiSlider::Bind() {
    if (modelBinding.empty() || !isInitialized) return;
    // The reference kept here is the one UpdateModel writes through.
    mModelProperty =
        DataBinding::INSTANCE()->AddPropertyChangeListener<Value>(modelBinding, {this, &vdUiSlider::SetValueFromModel});
    onValueChanged.Add({this, &vdUiSlider::UpdateModel});
}

void vdUiSlider::Unbind() {
    if (modelBinding.empty()) return;
    onValueChanged.Remove({this, &vdUiSlider::UpdateModel});
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<Value>(modelBinding, {this, &vdUiSlider::SetValueFromModel});
    }
}

/// The read-out shows the model's value as it is, before the slider limits it.
void vdUiSlider::SetValueFromModel(const Value& value) {
    if (const float* number = std::get_if<float>(&value)) {
        slider->SetValue(*number);
        if (showNumericValue && valueText) valueText->text = Format(valueFormat, *number);
    } else if (const int* whole = std::get_if<int>(&value)) {
        slider->SetValue(float(*whole));
        if (showNumericValue && valueText) valueText->text = std::to_string(*whole);
    } else {
        throw ArgumentError("{0} expected a float or int value instead of {1}", modelBinding,
                            std::visit([](const auto& held) { return std::string(TypeName(typeid(held))); }, value));
    }
}

void vdUiSlider::UpdateModel(float /*value*/) {
    // The argument is ignored in favour of the slider's own value. Until Bind has stored a
    // reference there is nothing to write to.
    if (mModelProperty.obj) mModelProperty.SetTypedValue(slider->value());
}

}  // namespace qlor
