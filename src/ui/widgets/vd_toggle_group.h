#pragma once

#include <vector>

#include "app/settings/data_binding.h"
#include "app/settings/qlor_settings.h"
#include "ui/blueprint.h"
#include "ui/widgets/vd_ui_element.h"

namespace qlor {

class CanvasImage;
class CanvasText;
class vdButton;

/// A widget that shows one settings path, and can be pointed at another.
class IModelBinding {
public:
    virtual void SetModelBinding(const std::string& modelBinding) = 0;

protected:
    ~IModelBinding() = default;
};

struct vdToggleGroupSettings {
    /// Makes one button on an empty object, which the group then names.
    Blueprint buttonPrefab = {};
    /// A dotted settings path of an enumeration: one button for each member, in order.
    std::string modelBinding = {};
    /// The bubble that explains why the group is disabled, hidden at creation. It holds a CanvasText.
    Handle<SceneObject> tooltip = {};
    Handle<CanvasImage> tooltipBorder = {};
    /// Carries a CanvasImage; it grows out of nothing.
    Handle<SceneObject> tooltipBubble = {};
    QlorSettings::DisabledTooltip disabledTooltip = QlorSettings::DisabledTooltip::NONE;
    /// Otherwise the group adopts the active buttons below it, keeping their places and shapes.
    bool createButtons = true;
    /// A row of plain actions, which reports no selection but still writes the clicked index.
    bool stateless = false;
    /// Names of the buttons to create when there is no binding.
    std::vector<std::string> buttonTexts = {};
};

/// A row of styled buttons that shows and edits one enumeration setting: the selected button is the property's value,
/// and a click writes its index back. Its label, the first CanvasText on its object or below it that is no button's,
/// is named after the property (APPROACHCONFIG_HACSIDE). A disabled group keeps its selection, ignores clicks and,
/// after the pointer has rested on it for `kTooltipDelay`, can say why.
class vdToggleGroup final : public vdUiElement, public IModelBinding, public vdToggleGroupSettings {
public:
    using Setup = vdToggleGroupSettings;
    static constexpr float kTooltipDelay = 0.5f;  ///< seconds

    explicit vdToggleGroup(Setup setup = {}) : vdToggleGroupSettings(std::move(setup)) {}

    /// Before initialisation it only stores the path. Afterwards it unbinds, destroys the old buttons, builds new ones
    /// and binds again if enabled. A property that is no enumeration throws ArgumentError, leaving no buttons.
    void SetModelBinding(const std::string& modelBinding) override;

    /// -1 for a stateless group.
    int selectedIndex() const { return stateless ? -1 : mSelectedIndex; }
    /// Selects that button in the event system, redraws and raises `onSelectionChanged`; the same value does nothing.
    void SetSelectedIndex(int index);
    bool isDisabled() const { return mDisabled; }
    void SetDisabled(bool disabled) override;

    /// The key of the label of a group bound to `path`: the holding model's type and the property, upper-cased, as in
    /// APPROACHCONFIG_HACSIDE. Throws the data binding's ArgumentError if the path does not resolve.
    static std::string LabelKeyFor(const std::string& path);

    int buttonCount() const { return int(mButtons.size()); }
    vdButton& GetButtonAtIndex(int index) const { return *mButtons.at(size_t(index)); }
    const std::vector<Handle<vdButton>>& Buttons() const { return mButtons; }

    /// Spreads created buttons evenly over the group's rectangle: LEFT, CENTER ..., RIGHT.
    void Layout() override;
    void UpdateButtons();

    Event<> onSelectionChanged;

private:
    void OnCreate() override;
    void OnEnable() override { Bind(); }
    void OnDisable() override;
    void OnUpdate() override;

    void Bind();
    void Unbind();
    void UpdateModel();
    void SetSelectedIndexFromModel(const Value& value) { SetSelectedIndex(ValueAs<int>(value)); }
    void BuildButtons(const SettingsProperty* property);
    void ShowTooltip();
    Task<> HideTooltip();

    DataBinding::PropertyReference mModelProperty;
    std::vector<Handle<vdButton>> mButtons;
    int mSelectedIndex = -1;
    Handle<CanvasImage> mFocusBorder;
    Handle<CanvasText> mText;
    bool mTooltipIsHiding = false;
    double mShowTooltipTime = 1e9;
    bool mDisabled = false;
};

}  // namespace qlor
