#pragma once

#include <string>

#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {

/// What a grid or a group asks of a styled widget: to fit its rectangle again, and to get ready once.
class IVDUILayout {
public:
    virtual void Layout() = 0;
    virtual void Initialize() = 0;

protected:
    ~IVDUILayout() = default;
};

/// The base of the styled widgets. At creation it finds the nearest vdUiStyle, follows `toggleModelBinding` if it has
/// one, and replaces its object's name, which is a translation key, by the key's translation: from then on the name
/// is the text that the widget shows.
class vdUiElement : public Component, public IVDUILayout {
public:
    /// Runs once.
    void Initialize() override;
    /// The listener of `toggleModelBinding`: disabled exactly while the value is 0.
    void ToggleSelf(const Value& toggle);
    /// Only a toggle group can be disabled through its binding; the base throws InvalidOperationError.
    virtual void SetDisabled(bool disabled);
    /// Does nothing.
    void Layout() override {}

    /// Adds to `trigger` a listener of the action that hands the event to `callback`.
    static void AddEventTriggerCallback(PointerTrigger& trigger, PointerAction eventID,
                                        Listener<const PointerEvent&> callback);

    /// A dotted settings path of an integer or enumeration; empty for none. Set before creation.
    std::string toggleModelBinding;
    /// The nearest style holder, on the object or above it, once initialised.
    Handle<vdUiStyle> mStyle;
    bool isInitialized = false;

protected:
    void OnCreate() override { Initialize(); }
    void OnDestroy() override;

    /// The style asset, or null when there is no holder or it has none.
    const vdButtonStyle* ButtonStyle() const { return mStyle ? mStyle->buttonStyle.get() : nullptr; }
};

}  // namespace qlor
