#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/scene/component.h"

namespace qlor {

class CanvasText;

/// A label whose text is picked from `texts` by an integer or enumeration setting, untranslated. A value without an
/// entry shows nothing.
class vdDynamicText final : public Component {
public:
    struct Setup {
        std::string modelBinding;
        std::vector<std::string> texts;
    };

    explicit vdDynamicText(Setup setup) : modelBinding(std::move(setup.modelBinding)), texts(std::move(setup.texts)) {}

    void OnChange(int selection);

    std::string modelBinding;
    std::vector<std::string> texts;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Handle<CanvasText> mText;
};

/// Translates the text of the label on its object once, at creation.
class vdTranslatedText final : public Component {
private:
    void OnCreate() override;
};

/// Writes a number into the label on its object through a composite format, such as "{0:0} %".
class SliderValueToText final : public Component {
public:
    explicit SliderValueToText(std::string formatString = "{0}") : formatString(std::move(formatString)) {}

    void SetSliderValue(float value);

    std::string formatString;
};

/// Places the children of its object, in order and down each column first, in a grid of equal cells over its
/// CanvasRect, each 64 units high, and lays out the styled widget in each. Before the first frame, once.
class vdGridLayout final : public Component {
public:
    struct Setup {
        int columns = 1, rows = 1, horizontalPadding = 0, verticalPadding = 0;
    };

    explicit vdGridLayout(Setup setup) : setup(setup) {}

    void LayOutChildren();

    const Setup setup;

private:
    void OnStart() override { LayOutChildren(); }
};

/// What a ToggleBehaviour or SelectorBehaviour switches: a scene object, or any component.
using ToggleTarget = std::variant<Handle<SceneObject>, Handle<Component>>;

/// Switches targets on while an integer or enumeration setting is not 0, and others off.
class ToggleBehaviour final : public Component {
public:
    struct Setup {
        std::string modelBinding;
        std::vector<ToggleTarget> targetsToTurnOn, targetsToTurnOff;
    };

    explicit ToggleBehaviour(Setup setup) : setup(std::move(setup)) {}

    /// Throws ArgumentError at the first empty target, leaving the later ones as they were.
    void Toggle(int value);

    Setup setup;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Switches on the target whose index is the setting's value, and every other off.
class SelectorBehaviour final : public Component {
public:
    struct Setup {
        std::string modelBinding;
        std::vector<ToggleTarget> targets;
    };

    explicit SelectorBehaviour(Setup setup) : setup(std::move(setup)) {}

    void Toggle(int value);

    Setup setup;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// "Root.Panel.Item." for an object Item under Panel under Root.
std::string ObjectPath(const SceneObject& object);

}  // namespace qlor
