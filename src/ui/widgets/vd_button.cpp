/*
 * Turns pointer and selection events into state flags, draws the button from them, and raises
 * OnClick for accepted clicks. Initialize connects the handlers; most of them change a flag and
 * then call UpdateSprite, which works out the whole look afresh. Inside a toggle group the group
 * holds the selection, and the button only compares its own index with it. The click sound is a
 * single source shared through per-engine storage.
 */
#include "ui/widgets/vd_button.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/headset/headset.h"
#include "engine/sound/sound_source.h"
#include "foundation/text/translation.h"
#include "ui/widgets/vd_toggle_group.h"

namespace qlor {
namespace {

// One slot per engine: the latest ClickSound created fills it.
struct ClickStatics {
    Handle<SoundSource> mClickSound;
};

/// The sprite and label colour of one state.
struct StateLook {
    // Both fields refer into the style, so a look must not outlive the sprite set and text it was
    // picked from.
    const std::optional<Sprite>& sprite;
    const Color& color;
};

}  // namespace

void vdButton::Initialize() {
    // A second run would register every handler again, and one click would then perform the action
    // twice.
    if (isInitialized) return;
    // Only the first global action names the button. The name must be set before UpdateSprite
    // runs, since that copies it into the label.
    if (!action.globalActions.empty()) Object().name = Translation::KeyOf(action.globalActions.front());
    vdUiElement::Initialize();
    mImage = Object().Find<CanvasImage>();
    if (mImage) mImage->SetEnabled(true);
    // With noText the handle stays null, which every later use of the label tests for.
    if (!noText) mText = Object().FindInTree<CanvasText>(Hidden::INCLUDE);
    if (mText) {
        mText->SetEnabled(true);
        if (const vdButtonStyle* style = ButtonStyle()) {
            mText->font = style->text.font;
            mText->style.size = labelSize > 0 ? labelSize : float(style->text.size);
        }
    }
    UpdateSprite();
    PointerTrigger& trigger =
        Object().Find<PointerTrigger>() ? Object().Get<PointerTrigger>() : Object().Add<PointerTrigger>();
    const auto on = [&](PointerAction id, void (vdButton::*handler)(const PointerEvent&)) {
        AddEventTriggerCallback(trigger, id, {this, handler});
    };
    on(PointerAction::Enter, &vdButton::OnPointerEnter);
    on(PointerAction::Exit, &vdButton::OnPointerExit);
    on(PointerAction::Down, &vdButton::OnPointerDown);
    on(PointerAction::Up, &vdButton::OnPointerUp);
    on(PointerAction::Select, &vdButton::OnSelect);
    on(PointerAction::Deselect, &vdButton::OnDeselect);
    on(PointerAction::Move, &vdButton::OnMove);
    // The action hangs on OnClick rather than on the pointer handler, so the keyboard shortcut
    // runs it too.
    OnClick.Add({this, [this] { action.PerformButtonActions(*this); }});
}

void vdButton::UpdateSprite() {
    const vdButtonStyle::ButtonSprites* set = nullptr;
    // A missing style and an error from the lookup of the shape end alike: logged, with the image
    // and label untouched.
    try {
        const vdButtonStyle* style = ButtonStyle();
        if (!style) throw InvalidOperationError("{0} has no button style above it", ToString());
        set = &style->buttonStatesForType(buttonType);
    } catch (const Error& error) {
        LogError("{0}", error);
        return;
    }
    const vdButtonStyle::ButtonText& text = ButtonStyle()->text;
    // The name is the source of the label, so a text written straight to mText is replaced at the
    // next redraw. SetTitle therefore changes both.
    if (mText && mText->text != Object().name) mText->text = Object().name;
    if (mImage) {
        mImage->type = set->imageType;
        mImage->pixelsPerUnitMultiplier = set->pixelsPerUnitMultiplier;
    }
    const bool S = isSelected(), D = isDisabled(), P = isPressed, H = isHover, G = mToggleGroup.Get() != nullptr;
    // Disabled wins over pressed, and pressed over hover. Pressed also needs hover, so dragging
    // off a held button shows it released. A selected button in a group skips the pressed look:
    // held under the pointer it shows selectedHover, while a button without a group shows pressed.
    const StateLook look = S ? (D              ? StateLook{set->disabledActive, text.disabledActive}
                                : P && H && !G ? StateLook{set->pressed, text.pressed}
                                : H            ? StateLook{set->selectedHover, text.selectedHover}
                                               : StateLook{set->selected, text.selected})
                             : (D        ? StateLook{set->disabled, text.disabled}
                                : P && H ? StateLook{set->pressed, text.pressed}
                                : H      ? StateLook{set->normalHover, text.normalHover}
                                         : StateLook{set->normal, text.normal});
    if (mImage) {
        mImage->sprite = look.sprite;
        // White leaves the sprite's colours as they are; without a sprite the image is made
        // transparent rather than a plain block.
        mImage->color = look.sprite ? kWhite : kTransparent;
    }
    if (mText) mText->color = look.color;
}

std::string vdButton::title() const { return mText ? mText->text : std::string(); }

void vdButton::SetTitle(const std::string& title) {
    Object().name = title;
    if (mText) mText->text = title;
}

bool vdButton::isSelected() const { return !mToggleGroup || mToggleGroup->selectedIndex() == mToggleGroupIndex; }

// The group's state is added to the button's own, so SetDisabled(false) does not enable a button
// whose group is disabled.
bool vdButton::isDisabled() const { return mDisabled || (mToggleGroup && mToggleGroup->isDisabled()); }

void vdButton::SetDisabled(bool disabled) {
    mDisabled = disabled;
    UpdateSprite();
}

void vdButton::OnPointerEnter(const PointerEvent&) {
    isHover = true;
    ClickSound::Click();
    UpdateSprite();
}

void vdButton::OnPointerExit(const PointerEvent&) {
    isHover = false;
    UpdateSprite();
}

void vdButton::OnPointerDown(const PointerEvent&) {
    isPressed = true;
    UpdateSprite();
}

/// A press released after the pointer has left is no click.
void vdButton::OnPointerUp(const PointerEvent&) {
    const bool wasOver = isHover;
    isPressed = false;
    if (wasOver && !isDisabled()) {
        // The group is given the new index before OnClick is raised, so listeners run after the
        // choice has been made.
        if (mToggleGroup) {
            Selection::Get().Set(&Object());
            Selection::Get().first = &Object();
            mToggleGroup->SetSelectedIndex(mToggleGroupIndex);
        }
        ClickSound::Click();
        OnClick();
    }
    UpdateSprite();
}

// Selection shares the hover flag with the pointer, so a button reached by moving looks the same
// as one pointed at.
void vdButton::OnSelect(const PointerEvent&) {
    isHover = true;
    UpdateSprite();
}

void vdButton::OnDeselect(const PointerEvent&) {
    isHover = false;
    UpdateSprite();
}

void vdButton::OnMove(const PointerEvent& eventData) {
    LogInfo("{0} move", Name());
    if (!mToggleGroup) return;
    // The move starts from this button if it is hovered, otherwise from the group's selected one,
    // and stops at the ends: in a group of three, Right from index 2 gives min(2, 3) = 2. Other
    // directions keep the start index.
    const int start = isHover ? mToggleGroupIndex : mToggleGroup->selectedIndex();
    int index = start;
    if (eventData.moveDirection == MoveDirection::Left) index = std::max(0, start - 1);
    if (eventData.moveDirection == MoveDirection::Right) index = std::min(mToggleGroup->buttonCount() - 1, start + 1);
    vdToggleGroup& group = *mToggleGroup;
    // The selection is emptied first, so an index outside the group, such as -1, leaves nothing
    // selected.
    Selection::Get().Set(nullptr);
    if (index >= 0 && index < group.buttonCount()) Selection::Get().Set(&group.GetButtonAtIndex(index).Object());
}

void vdButton::OnUpdate() {
    // The shortcut raises OnClick alone; it does not select the button in its group or play the
    // click.
    if (keyboardShortcut != Key::None && Headset::Get().Keys().WentDown(keyboardShortcut)) OnClick();
}

void ClickSound::OnCreate() { PerEngine<ClickStatics>().mClickSound = Object().Find<SoundSource>(); }

void ClickSound::OnDestroy() {
    Handle<SoundSource>& sound = PerEngine<ClickStatics>().mClickSound;
    // A newer ClickSound may have taken the slot. If B was created after A, destroying A must
    // leave B's source in place.
    if (sound && &sound->Object() == &Object()) sound = nullptr;
}

void ClickSound::Click() {
    if (const Handle<SoundSource>& sound = PerEngine<ClickStatics>().mClickSound) sound->Play();
}

}  // namespace qlor
