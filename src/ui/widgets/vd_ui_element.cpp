/*
 * Prepares a styled widget once, lets a setting disable it through ToggleSelf, and on destruction
 * removes the listener that Initialize added.
 */
#include "ui/widgets/vd_ui_element.h"

#include "app/settings/data_binding.h"
#include "engine/scene/scene_object.h"
#include "foundation/text/translation.h"

namespace qlor {

void vdUiElement::Initialize() {
    // A toggle group calls this itself on buttons it adopts, so it can run more than once. A
    // second pass would add the listener again and look up the already translated name as if it
    // were a key.
    if (isInitialized) return;
    mStyle = Object().FindUpward<vdUiStyle>();
    if (!toggleModelBinding.empty()) {
        DataBinding::INSTANCE()->AddPropertyChangeListener<Value>(toggleModelBinding, {this, &vdUiElement::ToggleSelf});
    }
    Object().name = Translation::Get(Object().name);
    isInitialized = true;
}

void vdUiElement::ToggleSelf(const Value& toggle) { SetDisabled(ValueAs<int>(toggle) == 0); }

void vdUiElement::SetDisabled(bool /*disabled*/) {
    throw InvalidOperationError("{0} can't be disabled by a binding: only a toggle group can", ToString());
}

void vdUiElement::OnDestroy() {
    if (toggleModelBinding.empty()) return;
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<Value>(toggleModelBinding, {this, &vdUiElement::ToggleSelf});
    }
}

void vdUiElement::AddEventTriggerCallback(PointerTrigger& trigger, PointerAction eventID,
                                          Listener<const PointerEvent&> callback) {
    trigger.On(eventID).Add(std::move(callback));
}

}  // namespace qlor
