/*
 * Drives labels and objects from integer settings, and arranges children in a grid. The bound
 * components add their listener in OnEnable and remove it by the same path and method in
 * OnDisable, so they follow the setting only while enabled. Both switching behaviours end in
 * SetOn, which hides the difference between an object and a component.
 */
#include "ui/bound/vd_bound_displays.h"

#include "app/settings/data_binding.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "foundation/text/translation.h"
#include "ui/widgets/vd_ui_element.h"

namespace qlor {
namespace {

// A scene object is activated or deactivated as a whole, while a component only has its own
// enabled state changed. An empty handle of either kind throws.
void SetOn(const ToggleTarget& target, bool on) {
    if (const auto* object = std::get_if<Handle<SceneObject>>(&target)) {
        if (!*object) throw ArgumentError("Don't know how to toggle objects of type null");
        (*object)->SetActive(on);
        return;
    }
    const Handle<Component>& component = std::get<Handle<Component>>(target);
    if (!component) throw ArgumentError("Don't know how to toggle objects of type null");
    component->SetEnabled(on);
}

}  // namespace

std::string ObjectPath(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return (parent ? ObjectPath(*parent) : std::string()) + object.name + ".";
}

void vdDynamicText::OnCreate() { mText = Object().Find<CanvasText>(); }

void vdDynamicText::OnEnable() {
    DataBinding::INSTANCE()->AddPropertyChangeListener<int>(modelBinding, {this, &vdDynamicText::OnChange});
}

void vdDynamicText::OnDisable() {
    // INSTANCE() may give an empty handle here, and then there is no binding to remove the
    // listener from.
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<int>(modelBinding, {this, &vdDynamicText::OnChange});
    }
}

void vdDynamicText::OnChange(int selection) {
    if (!mText) return;
    mText->text = selection >= 0 && selection < int(texts.size()) ? texts[size_t(selection)] : std::string();
}

void vdTranslatedText::OnCreate() {
    if (CanvasText* text = Object().Find<CanvasText>()) text->text = Translation::Get(text->text);
}

void SliderValueToText::SetSliderValue(float value) {
    if (CanvasText* text = Object().Find<CanvasText>()) text->text = Format(formatString, value);
}

// Positions count from the middle of the area: x is the centre of the cell, y its lower edge
// raised by verticalPadding. With 2 columns and 2 rows over 400 by 200 a cell is 200 by 100, so x
// is -100 then 100, and a verticalPadding of 50 gives y 50 then -50.
void vdGridLayout::LayOutChildren() {
    const float2 size = AreaOf(Object()).Size();
    const float2 cell(size.x / float(setup.columns), size.y / float(setup.rows));
    const float2 item(cell.x - 2.0f * float(setup.horizontalPadding), 64);
    LogInfo("{0}", item);
    int column = 0, row = 0;
    for (SceneObject* child : Object().Children()) {
        CanvasRect* rect = child->Find<CanvasRect>();
        // A child without a CanvasRect is passed over before the counters move, so it leaves no
        // gap in the grid.
        if (!rect) continue;
        const float2 position(cell.x * (float(column) - float(setup.columns) / 2) + cell.x / 2,
                              cell.y * (float(setup.rows) / 2 - float(row)) + float(setup.verticalPadding) - cell.y);
        static_cast<CanvasRectSettings&>(*rect) = CanvasRectSettings::Fixed(item, float2(0.5f), position);
        child->SetLocalPosition({position, child->LocalPosition().z});
        if (auto* widget = child->FindInTree<vdUiElement>()) widget->Layout();
        if (++row == setup.rows) {
            row = 0;
            ++column;
        }
    }
}

void ToggleBehaviour::OnEnable() {
    LogInfo("ToggleBehaviour {0}", Name());
    DataBinding::INSTANCE()->AddPropertyChangeListener<int>(setup.modelBinding, {this, &ToggleBehaviour::Toggle});
}

void ToggleBehaviour::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<int>(setup.modelBinding, {this, &ToggleBehaviour::Toggle});
    }
}

void ToggleBehaviour::Toggle(int value) {
    LogInfo("Toggle {0}", ObjectPath(Object()));
    const bool on = value != 0;
    // Targets to turn on are handled first, so one that stands in both lists ends in the state the
    // second list gives it. Any value other than 0 counts as on, negative ones included.
    for (const ToggleTarget& target : setup.targetsToTurnOn) SetOn(target, on);
    for (const ToggleTarget& target : setup.targetsToTurnOff) SetOn(target, !on);
}

void SelectorBehaviour::OnEnable() {
    DataBinding::INSTANCE()->AddPropertyChangeListener<int>(setup.modelBinding, {this, &SelectorBehaviour::Toggle});
}

void SelectorBehaviour::OnDisable() {
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<int>(setup.modelBinding, {this, &SelectorBehaviour::Toggle});
    }
}

void SelectorBehaviour::Toggle(int value) {
    LogInfo("Toggle {0}", ObjectPath(Object()));
    // A value that is no index, such as -1, matches nothing and switches every target off.
    for (size_t i = 0; i < setup.targets.size(); ++i) SetOn(setup.targets[i], int(i) == value);
}

}  // namespace qlor
