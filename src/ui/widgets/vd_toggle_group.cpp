/*
 * Builds a row of buttons for an enumeration setting and keeps the selected index and the setting
 * in step. SetModelBinding does the whole rebuild: it drops the old listeners and buttons, makes
 * or adopts new ones, then lays them out, redraws them and binds again. A new index passes through
 * SetSelectedIndex, whose event reaches UpdateModel and so the setting; changes in the setting
 * come back through the same method. Separately, OnUpdate compares the clock with
 * mShowTooltipTime, which the pointer callbacks move, to show or hide the tooltip of a disabled
 * group.
 */
#include "ui/widgets/vd_toggle_group.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/core/log.h"
#include "foundation/text/translation.h"
#include "foundation/tween/simple_animation.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

// Stands for a show time that the clock does not reach: 1e9 seconds is over 31 years.
constexpr double kNever = 1e9;
constexpr float kTooltipShowSeconds = 0.25f;
constexpr float kTooltipHideSeconds = 0.125f;
// White with no alpha, so that a fade to or from white changes only the opacity.
const Color kClearWhite{1, 1, 1, 0};

}  // namespace

void vdToggleGroup::OnCreate() {
    LogInfo("{0} {1}", Name(), TypeName(typeid(*this)));
    Initialize();
    // Initialize must come first, since until isInitialized is set this call would only store the
    // path and build nothing.
    SetModelBinding(modelBinding);
    if (PointerTrigger* trigger = Object().Find<PointerTrigger>()) {
        AddEventTriggerCallback(
            *trigger, PointerAction::Enter,
            {this, [this](const PointerEvent&) { mShowTooltipTime = TIMING_REALTIME() + kTooltipDelay; }});
        AddEventTriggerCallback(*trigger, PointerAction::Exit,
                                {this, [this](const PointerEvent&) { mShowTooltipTime = kNever; }});
    }
    if (tooltip) tooltip->SetActive(false);
}

void vdToggleGroup::SetModelBinding(const std::string& path) {
    if (!isInitialized) {
        modelBinding = path;
        return;
    }
    // Must run while modelBinding still holds the old path, because Unbind uses it to find the
    // listener to remove.
    Unbind();
    modelBinding = path;
    // The member list is emptied before the first button is destroyed, so no index can reach a
    // button on its way out, and a throw further down leaves the group empty.
    for (const Handle<vdButton>& button : std::exchange(mButtons, {})) {
        if (button) button->Object().Destroy();
    }
    const SettingsProperty* property = nullptr;
    if (!path.empty()) {
        const DataBinding::PropertyReference reference = DataBinding::INSTANCE()->PropertyAtPath(path);
        property = &reference.Property();
        if (!property->GetEnumType()) throw ArgumentError("{0} is no enumeration, so {1} can't show it", path, Name());
        // Replaces the text that Initialize left in the name by a key again; the label below is
        // translated from it.
        Object().name = LabelKeyFor(path);
    }
    BuildButtons(property);
    if (CanvasImage* image = Object().Find<CanvasImage>()) {
        mFocusBorder = image;
        image->type = ImageType::Sliced;
        if (const vdButtonStyle* style = ButtonStyle()) image->sprite = style->round.focusBorder;
        image->SetEnabled(false);
    }
    mText = nullptr;
    for (CanvasText* text : Object().FindAllInTree<CanvasText>(Hidden::INCLUDE)) {
        const vdButton* button = text->Object().FindUpward<vdButton>();
        // A text is skipped only if its nearest button lies within this group. A button above the
        // group does not rule it out, as the search upward from that button cannot come back down
        // to this group.
        if (!button || button->Object().FindUpward<vdToggleGroup>() != this) {
            mText = text;
            break;
        }
    }
    if (mText) {
        mText->text = Translation::Get(Object().name);
        mText->SetEnabled(true);
        if (const vdButtonStyle* style = ButtonStyle()) {
            mText->font = style->text.font;
            mText->style.size = float(style->text.size);
            mText->color = style->text.normal;
        }
    }
    // Layout hands each button its group, index and shape, so it precedes the redraw.
    Layout();
    UpdateButtons();
    // A group that is not running is left unbound here; OnEnable binds it.
    if (IsRunning()) Bind();
}

std::string vdToggleGroup::LabelKeyFor(const std::string& path) {
    const DataBinding::PropertyReference reference = DataBinding::INSTANCE()->PropertyAtPath(path);
    const auto& owner = *reference.obj;
    return ToUpper(TypeName(typeid(owner))) + "_" + ToUpper(reference.Property().name);
}

/// A created button is named by its key first, so that its own initialisation finds a translation.
void vdToggleGroup::BuildButtons(const SettingsProperty* property) {
    if (!createButtons) {
        for (vdButton* button : Object().FindAllInTree<vdButton>()) {
            if (!button->Object().IsActive()) continue;
            button->Initialize();
            mButtons.emplace_back(button);
        }
        return;
    }
    const auto create = [&](const std::string& key, const std::string& name) {
        SceneObject& object = Instantiate(
            [&](SceneObject& empty) {
                empty.name = key;
                if (buttonPrefab) buttonPrefab(empty);
            },
            Object());
        object.name = name;
        mButtons.emplace_back(object.Find<vdButton>());
        if (!mButtons.back()) throw InvalidOperationError("The button template of {0} makes no vdButton", Name());
    };
    if (property) {
        const EnumType& type = *property->GetEnumType();
        for (int i = 0; i < int(type.members.size()); ++i) {
            const std::string key = Translation::KeyOf(type, i);
            create(key, Translation::Get(key));
        }
    } else {
        for (const std::string& text : buttonTexts) create(text, text);
    }
}

void vdToggleGroup::Layout() {
    LogInfo("Layout {0}", Name());
    const float2 size = AreaOf(Object()).Size();
    const int n = buttonCount();
    // Also keeps the division below from having a zero divisor.
    if (n == 0) return;
    const float w = size.x / float(n);
    for (int i = 0; i < n; ++i) {
        vdButton& button = *mButtons[size_t(i)];
        button.mToggleGroup = this;
        button.mToggleGroupIndex = i;
        // Adopted buttons still need the group and index set above, but their rectangles and
        // shapes stay as they are.
        if (!createButtons) continue;
        CanvasRect& rect =
            button.Object().Find<CanvasRect>() ? button.Object().Get<CanvasRect>() : button.Object().Add<CanvasRect>();
        // Positions are offsets of centres from the group's centre. With a width of 300 and three
        // buttons, w is 100 and the offsets are 50 - 150 = -100, then 0 and 100.
        static_cast<CanvasRectSettings&>(rect) =
            CanvasRectSettings::Fixed({w, size.y}, float2(0.5f), {w / 2 - size.x / 2 + float(i) * w, 0});
        // The test for the first button wins, so a single button is LEFT.
        button.buttonType = i == 0 ? vdButton::Type::LEFT : i == n - 1 ? vdButton::Type::RIGHT : vdButton::Type::CENTER;
    }
}

void vdToggleGroup::UpdateButtons() {
    for (const Handle<vdButton>& button : mButtons) {
        if (button) button->UpdateSprite();
    }
}

void vdToggleGroup::SetSelectedIndex(int index) {
    // Ends the round trip with the model: the index that UpdateModel writes may come back through
    // the listener, and by then it equals mSelectedIndex.
    if (index == mSelectedIndex) return;
    LogInfo("{0} selected index = {1}", Name(), index);
    mSelectedIndex = index;
    // An index outside the row, such as -1, is still stored and reported, but moves no selection.
    if (index >= 0 && index < buttonCount()) Selection::Get().Set(&mButtons[size_t(index)]->Object());
    UpdateButtons();
    onSelectionChanged();
}

void vdToggleGroup::SetDisabled(bool disabled) {
    LogInfo("{0} isDisabled = {1}", Name(), disabled ? "True" : "False");
    mDisabled = disabled;
    if (isInitialized) UpdateButtons();
}

/// Disabling stops a hide under way, which would otherwise keep the guard set.
void vdToggleGroup::OnDisable() {
    Unbind();
    if (std::exchange(mTooltipIsHiding, false) && tooltip) tooltip->SetActive(false);
}

void vdToggleGroup::Bind() {
    if (modelBinding.empty() || !isInitialized) return;
    mModelProperty = DataBinding::INSTANCE()->AddPropertyChangeListener<Value>(
        modelBinding, {this, &vdToggleGroup::SetSelectedIndexFromModel});
    // Added after the model listener, so a value delivered during that registration would not be
    // written straight back.
    onSelectionChanged.Add({this, &vdToggleGroup::UpdateModel});
}

void vdToggleGroup::Unbind() {
    if (modelBinding.empty()) return;
    onSelectionChanged.Remove({this, &vdToggleGroup::UpdateModel});
    if (const Handle<DataBinding> binding = DataBinding::INSTANCE()) {
        binding->RemovePropertyChangeListener<Value>(modelBinding, {this, &vdToggleGroup::SetSelectedIndexFromModel});
    }
}

void vdToggleGroup::UpdateModel() {
    if (mModelProperty.obj) mModelProperty.SetPropertyValue(mSelectedIndex);
}

void vdToggleGroup::OnUpdate() {
    using DisabledTooltip = QlorSettings::DisabledTooltip;
    if (!tooltip || disabledTooltip == DisabledTooltip::NONE || !mDisabled) return;
    const double now = TIMING_REALTIME();
    // If the pointer enters at 10.0 s, the time becomes 10.5 and the first update after that shows
    // the tooltip. Leaving sets kNever, so the next update takes the hiding branch.
    if (!tooltip->IsActive() && now > mShowTooltipTime) {
        if (CanvasText* text = tooltip->FindInTree<CanvasText>(Hidden::INCLUDE)) {
            text->text = Translation::Get(disabledTooltip);
        }
        ShowTooltip();
    } else if (tooltip->IsActive() && now < mShowTooltipTime) {
        StartRoutine(HideTooltip());
    }
}

void vdToggleGroup::ShowTooltip() {
    tooltip->SetActive(true);
    if (tooltipBorder) {
        tooltipBorder->color = kClearWhite;
        SimpleAnimation::NewAnimation(*tooltipBorder, "color", kWhite, kTooltipShowSeconds)->Start();
    }
    if (!tooltipBubble) return;
    tooltipBubble->SetLocalScale(float3(0));
    if (CanvasImage* bubble = tooltipBubble->Find<CanvasImage>()) {
        bubble->color = kClearWhite;
        SimpleAnimation::NewAnimation(*bubble, "color", kWhite, kTooltipShowSeconds)->Start();
    }
    SimpleAnimation::NewAnimation(*tooltipBubble, "localScale", float3(1), kTooltipShowSeconds,
                                  CURVE_EASE_OUT_OVERSHOOT)
        ->Start();
}

Task<> vdToggleGroup::HideTooltip() {
    // OnUpdate starts this routine on every update while the tooltip is still active, so calls
    // after the first must end here.
    if (mTooltipIsHiding) co_return;
    mTooltipIsHiding = true;
    if (tooltipBubble) {
        SimpleAnimation::NewAnimation(*tooltipBubble, "localScale", float3(0), kTooltipHideSeconds, CURVE_EASE_IN)
            ->Start();
    }
    if (tooltipBorder) {
        // Only the border's fade is awaited; the bubble shrinks over the same 0.125 s. Without a
        // border there is no wait and the tooltip goes at once.
        co_await SimpleAnimation::NewAnimation(*tooltipBorder, "color", kClearWhite, kTooltipHideSeconds)->StartTask();
    }
    tooltip->SetActive(false);
    mTooltipIsHiding = false;
}

}  // namespace qlor
