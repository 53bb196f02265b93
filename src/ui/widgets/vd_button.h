#pragma once

#include "engine/headset/input.h"
#include "ui/widgets/vd_button_action.h"
#include "ui/widgets/vd_ui_element.h"

namespace qlor {

class CanvasImage;
class CanvasText;
class SoundSource;
class vdToggleGroup;

struct vdButtonSettings {
    vdButtonAction action = {};
    vdButtonStyle::Type buttonType = vdButtonStyle::Type::ROUND;
    /// The button has no label, and does not look for one.
    bool noText = false;
    Key keyboardShortcut = Key::None;
    /// The label's size in canvas units; 0 takes the style's.
    float labelSize = 0;
};

/// A styled button. Its object carries its background, a CanvasImage, and a PointerTrigger; its label is the first
/// CanvasText on the object or below it. It draws itself from the style's sprite set for its shape and from its state,
/// and a click raises `OnClick`, whose first listener runs `action`.
///
/// The object's name is the label. At creation a button whose action fires a global action is named after the first
/// one ("ENUM_GLOBALACTIONS_START_FLIGHT"), and the name, a translation key, is then replaced by its translation.
/// A button outside a toggle group counts as selected, so it shows the style's selected family of looks.
class vdButton final : public vdUiElement, public vdButtonSettings {
public:
    using Setup = vdButtonSettings;
    using Type = vdButtonStyle::Type;

    explicit vdButton(Setup setup = {}) : vdButtonSettings(std::move(setup)) {}

    void Initialize() override;
    /// Picks the sprite and the label's colour for the state. Without a style it logs an error and changes nothing.
    void UpdateSprite();

    /// The label's text, or "" without a label. Setting it renames the object too, and is not translated.
    std::string title() const;
    void SetTitle(const std::string& title);

    bool isSelected() const;
    bool isDisabled() const;
    void SetDisabled(bool disabled) override;

    /// Raised by each accepted click and by the shortcut.
    Event<> OnClick;
    bool isHover = false;
    bool isPressed = false;
    bool mDisabled = false;
    int mToggleGroupIndex = -1;
    Handle<vdToggleGroup> mToggleGroup;
    Handle<CanvasImage> mImage;
    Handle<CanvasText> mText;

    void OnPointerEnter(const PointerEvent& eventData);
    void OnPointerExit(const PointerEvent& eventData);
    void OnPointerDown(const PointerEvent& eventData);
    void OnPointerUp(const PointerEvent& eventData);
    void OnSelect(const PointerEvent& eventData);
    void OnDeselect(const PointerEvent& eventData);
    void OnMove(const PointerEvent& eventData);

private:
    void OnUpdate() override;
};

/// The one click of the menus. Buttons are silent while there is none.
class ClickSound final : public Component {
public:
    /// Plays the latest ClickSound's source from the start.
    static void Click();

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace qlor
