#pragma once

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/core/event.h"

namespace qlor {

/// The tints of a control's states, multiplied by `colorMultiplier`; a change of state fades over `fadeDuration`
/// seconds of real time.
struct ColorBlock {
    Color normalColor = kWhite;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

/// A plain control: the pointer on it tints its target image by its state, and a click raises `onClick`. It needs a
/// PointerTrigger on its object, which it adds if there is none. Not to be confused with the styled widgets of the
/// menus, which draw their own states.
class CanvasButton : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    State CurrentState() const;
    /// The tint the target is fading toward.
    Color TargetTint() const;

    ColorBlock colors;
    /// The image it tints; the one on its object unless set.
    Handle<CanvasImage> targetGraphic;
    bool interactable = true;
    bool selected = false;
    Event<> onClick;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool mHovered = false;
    bool mPressed = false;
    Color mFrom = kWhite;
    Color mTo = kWhite;
    float mFade = 1;  ///< 0..1 of the way from `mFrom` to `mTo`
};

}  // namespace qlor
