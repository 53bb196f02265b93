/*
 * Builds the widgets of menu pages as trees of scene objects with rectangles, images, texts and
 * bound components. Box is the common base: the larger builders create their parts through it,
 * then hand those parts to the component that drives them, which is added last. Widgets bound to a
 * settings path take their object's name from that path, and their labels start empty. Positions
 * are mostly worked out from constants, so a change to one of these moves its neighbours as well.
 * The date picker is the most involved: a table describes its fields, and one loop lays them out
 * from left to right.
 */
#include "ui/pages/page_kit.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/translation.h"
#include "ui/bound/slider.h"

namespace qlor::PageKit {

CanvasRectSettings Top(float2 from, float2 size) {
    // Both anchors sit at the parent's top left corner and y points up, hence the minus signs. For
    // from = {10, 20} and size = {100, 50} the corners are {10, -70} and {110, -20}.
    return {{0, 1}, {0, 1}, {from.x, -from.y - size.y}, {from.x + size.x, -from.y}};
}

SceneObject& Box(SceneObject& parent, std::string name, const CanvasRectSettings& rect) {
    SceneObject& object = parent.AddChild(std::move(name));
    object.Add<CanvasRect>(rect);
    return object;
}

CanvasImage& Backdrop(SceneObject& parent, const Color& color) {
    return Box(parent, "Backdrop", CanvasRectSettings::Filling())
        .Add<CanvasImage>({.sprite = Look::PanelSprite(), .type = ImageType::Sliced, .color = color});
}

void Rule(SceneObject& parent, const CanvasRectSettings& rect) {
    Box(parent, "Rule", rect).Add<CanvasImage>({.color = Look::kRule, .raycastTarget = false});
}

CanvasText& Label(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect, const TextLook& look,
                  bool translate) {
    // The key also names the object, whether or not it is translated. Text that does not wrap may
    // shrink to 70 % of its size, for instance from 22 to 15.4; wrapped text passes 0 and breaks
    // into lines instead.
    return Box(parent, key, rect)
        .Add<CanvasText>({.text = translate ? Translation::Get(key) : key,
                          .font = look.bold ? Look::Bold() : Look::Regular(),
                          .style = {.size = look.size,
                                    .align = look.align,
                                    .verticalAlign = look.verticalAlign,
                                    .wrap = look.wrap,
                                    .minSize = look.wrap ? 0 : look.size * 0.7f},
                          .color = look.color});
}

/// The label fills the button less a margin, so that a long one shrinks rather than touching the edge.
static void ButtonParts(SceneObject& button, bool withLabel) {
    // The image and the pointer trigger come before the vdButton, which both callers add after
    // this.
    button.Add<CanvasImage>();
    button.Add<PointerTrigger>();
    if (!withLabel) return;
    Box(button, "Label", CanvasRectSettings::Filling(12))
        .Add<CanvasText>({.font = Look::Bold(),
                          .style = {.align = TextAlign::Center,
                                    .verticalAlign = TextVerticalAlign::Middle,
                                    .wrap = false,
                                    .minSize = 14}});
}

vdButton& ActionButton(SceneObject& parent, const std::string& key, const CanvasRectSettings& rect,
                       vdButtonAction action, vdButton::Setup setup) {
    SceneObject& button = Box(parent, key, rect);
    // noText must be read before setup is moved from below.
    ButtonParts(button, !setup.noText);
    // The separate argument replaces an action already present in setup.
    setup.action = std::move(action);
    return button.Add<vdButton>(std::move(setup));
}

Blueprint ToggleButton() {
    // The lambda captures nothing, so the blueprint can be kept and run for as many buttons as the
    // group needs.
    return [](SceneObject& button) {
        button.Add<CanvasRect>();
        ButtonParts(button, true);
        button.Add<vdButton>();
    };
}

vdToggleGroup& Toggles(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect, float labelWidth) {
    SceneObject& group = Box(parent, vdToggleGroup::LabelKeyFor(path), rect);
    // Anchored to the group's left edge but lying outside it, from -labelWidth to -kSpacing. The
    // caller's rectangle therefore covers the buttons alone and needs labelWidth units free on its
    // left.
    Label(group, "", {{0, 0}, {0, 1}, {-labelWidth, 0}, {-Look::kSpacing, 0}},
          {.size = Look::kTextSize, .color = Look::kDim}, false);
    group.Add<PointerTrigger>();
    return group.Add<vdToggleGroup>({.buttonPrefab = ToggleButton(), .modelBinding = path});
}

void Tooltip(vdToggleGroup& group, QlorSettings::DisabledTooltip reason) {
    constexpr float kHeight = 52, kGap = 10;
    // A strip as wide as the group, from 10 to 62 units above its top edge, so space has to be
    // free there.
    SceneObject& tooltip = Box(group.Object(), "Tooltip", {{0, 1}, {1, 1}, {0, kGap}, {0, kGap + kHeight}});
    // Grows from its bottom edge, toward the group that it explains.
    static_cast<CanvasRectSettings&>(tooltip.Get<CanvasRect>()).pivot = {0.5f, 0};
    SceneObject& bubble = Box(tooltip, "Bubble", CanvasRectSettings::Filling());
    // The bubble fades in to a white tint, so its colour is the sprite's.
    bubble.Add<CanvasImage>({.sprite = Look::AccentPanelSprite(),
                             .type = ImageType::Sliced,
                             .raycastTarget = false,
                             .pixelsPerUnitMultiplier = 1.5f});
    Label(bubble, "", CanvasRectSettings::Filling(12),
          {.size = Look::kCaptionSize, .bold = true, .color = Look::kDark, .align = TextAlign::Center}, false);
    group.tooltip = tooltip;
    group.tooltipBubble = bubble;
    group.tooltipBorder = bubble.Get<CanvasImage>();
    group.disabledTooltip = reason;
    // Hidden last, once the group holds the handles to the bubble and its parts.
    tooltip.SetActive(false);
}

vdUiSlider& NumberSlider(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect,
                         float labelWidth) {
    constexpr float kValueWidth = 90, kTrackHeight = 6, kKnob = 30;
    SceneObject& object = Box(parent, vdToggleGroup::LabelKeyFor(path), rect);
    object.Add<CanvasImage>({.raycastTarget = true});
    object.Add<PointerTrigger>();
    // The title hangs outside the rectangle on the left and the value on the right, so the
    // rectangle is the length of the track. The whole row also takes labelWidth on one side and
    // kSpacing + 90 on the other.
    CanvasText& title = Label(object, "", {{0, 0}, {0, 1}, {-labelWidth, 0}, {-Look::kSpacing, 0}},
                              {.size = Look::kTextSize, .color = Look::kDim}, false);
    CanvasText& value =
        Label(object, "", {{1, 0}, {1, 1}, {Look::kSpacing, 0}, {Look::kSpacing + kValueWidth, 0}},
              {.size = Look::kTextSize, .bold = true, .color = Look::kInk, .align = TextAlign::Right}, false);
    // A strip across the full width, centred on the middle line: a height of 6 gives offsets of -3
    // and 3.
    const auto bar = [](float height) {
        return CanvasRectSettings{{0, 0.5f}, {1, 0.5f}, {0, -height / 2}, {0, height / 2}};
    };
    // The slider's own image is its hidden focus border, so a clear one takes the pointer over the whole row.
    Box(object, "Hit area", CanvasRectSettings::Filling()).Add<CanvasImage>({.color = kTransparent});
    // Track, fill and knob ignore the pointer, which leaves it to the hit area behind them.
    SceneObject& track = Box(object, "Track", bar(kTrackHeight));
    track.Add<CanvasImage>({.color = Look::kRule, .raycastTarget = false});
    // Starts with no width at the track's left end. Fill and knob are children of the track, so
    // their anchors are fractions of its length.
    SceneObject& fill = Box(track, "Fill", {{0, 0}, {0, 1}, {0, 0}, {0, 0}});
    fill.Add<CanvasImage>({.color = Look::kAccent, .raycastTarget = false});
    // Centred on its anchor, so at the left end the knob reaches 15 units beyond the track.
    SceneObject& knob = Box(track, "Knob", {{0, 0.5f}, {0, 0.5f}, float2(-kKnob / 2), float2(kKnob / 2)});
    knob.Add<CanvasImage>({.sprite = Look::DotSprite(), .color = Look::kInk, .raycastTarget = false});
    // The Slider has to exist before the vdUiSlider below, which is given a handle to it.
    Slider& slider = object.Add<Slider>({.fill = fill.Get<CanvasRect>(), .knob = knob.Get<CanvasRect>()});
    return object.Add<vdUiSlider>(
        {.modelBinding = path, .slider = slider, .titleText = title, .valueText = value, .valueFormat = "{0:0}"});
}

namespace {

using Picker = vdDatePickerSettings;

/// One field of the date picker and its arrows, largest step first: up and down, the chevrons that show the step's
/// size, and the arrows' names.
struct PickerField {
    // A pointer to a member of the picker's settings: the table names the slot, and the loop in
    // DatePicker fills it for the setup at hand.
    Handle<CanvasText> Picker::*text;
    struct Arrows {
        vdDatePicker::ButtonField up, down;
        int chevrons;
        const char* key;  ///< DATEPICKER_..., with _UP or _DOWN after it
    };
    // Placed from left to right in this order; their number also sets the field's width.
    std::vector<Arrows> arrows;
    // Space to the left of the field; for minutes and seconds it also holds the colon.
    float gapBefore;
};

// The order is the order on screen. Widths and gaps add up to 790 units, and the zone box brings
// the whole to 890, so another arrow or a wider gap pushes all that follows to the right.
const PickerField kPickerFields[] = {
    {&Picker::monthText,
     {{&Picker::monthUp10Button, &Picker::monthDown10Button, 2, "DATEPICKER_MONTH_10"},
      {&Picker::monthUpButton, &Picker::monthDownButton, 1, "DATEPICKER_MONTH"}},
     0},
    {&Picker::dayText,
     {{&Picker::dayUp10Button, &Picker::dayDown10Button, 2, "DATEPICKER_DAY_10"},
      {&Picker::dayUpButton, &Picker::dayDownButton, 1, "DATEPICKER_DAY"}},
     8},
    {&Picker::yearText,
     {{&Picker::yearUp100Button, &Picker::yearDown100Button, 3, "DATEPICKER_YEAR_100"},
      {&Picker::yearUp10Button, &Picker::yearDown10Button, 2, "DATEPICKER_YEAR_10"},
      {&Picker::yearUpButton, &Picker::yearDownButton, 1, "DATEPICKER_YEAR"}},
     8},
    {&Picker::hourText,
     {{&Picker::hourUp12Button, &Picker::hourDown12Button, 2, "DATEPICKER_HOUR_12"},
      {&Picker::hourUpButton, &Picker::hourDownButton, 1, "DATEPICKER_HOUR"}},
     28},
    {&Picker::minuteText,
     {{&Picker::minuteUp10Button, &Picker::minuteDown10Button, 2, "DATEPICKER_MINUTE_10"},
      {&Picker::minuteUpButton, &Picker::minuteDownButton, 1, "DATEPICKER_MINUTE"}},
     14},
    {&Picker::secondText,
     {{&Picker::secondUp10Button, &Picker::secondDown10Button, 2, "DATEPICKER_SECOND_10"},
      {&Picker::secondUpButton, &Picker::secondDownButton, 1, "DATEPICKER_SECOND"}},
     14},
};

constexpr float kArrowWidth = 52, kArrowGap = 6, kFieldHeight = 56;
constexpr float kFieldTop = Look::kTargetHeight + 8;
// From the top: a row of arrows, a gap of 8, the field of 56, a gap of 8 and the lower arrows,
// which makes 2 * kTargetHeight + 72.
constexpr float kPickerHeight = kFieldTop + kFieldHeight + 8 + Look::kTargetHeight;
// Goes through Label without wrapping, so a long value may shrink to 21.
constexpr float kFieldTextSize = 30;

/// The quiet box behind a field's value.
void FieldBox(SceneObject& parent, float2 from, float width) {
    Box(parent, "Field", Top(from, {width, kFieldHeight}))
        .Add<CanvasImage>({.sprite = Look::PanelSprite(),
                           .type = ImageType::Sliced,
                           .color = Color::From(float4(1, 1, 1, 0.07f)),
                           .raycastTarget = false,
                           .pixelsPerUnitMultiplier = 1.5f});
}

/// The layers of a picker, drawn in this order, so that each draws in one batch.
struct PickerLayers {
    // References to objects that DatePicker creates, used only while it builds. Each layer fills
    // the picker, so the same coordinates mean the same place in all four.
    SceneObject &fields, &caps, &arrows, &texts;
};

/// An arrow on a key cap of the buttons' style; the arrow is the target, and its colour shows its state.
Handle<SceneObject> PickerArrow(const PickerLayers& layers, const std::string& key, float2 from, int chevrons,
                                bool up) {
    // Cap and arrow live in different layers and line up only because they share this rectangle.
    const CanvasRectSettings rect = Top(from, {kArrowWidth, Look::kTargetHeight});
    Box(layers.caps, "Cap", rect)
        .Add<CanvasImage>({.sprite = vdButtonStyle::Default()->round.normal,
                           .type = ImageType::Sliced,
                           .raycastTarget = false,
                           .pixelsPerUnitMultiplier = vdButtonStyle::Default()->round.pixelsPerUnitMultiplier});
    // The object's name is the translated text: DATEPICKER_DAY_10 with up set looks up
    // DATEPICKER_DAY_10_UP.
    SceneObject& arrow = Box(layers.arrows, Translation::Get(key + (up ? "_UP" : "_DOWN")), rect);
    arrow.Add<CanvasImage>({.sprite = Look::ChevronSprite(chevrons, up)});
    arrow.Add<PointerTrigger>();
    return arrow;
}

}  // namespace

// The parts are placed from the top left corner of rect at fixed sizes; a larger rect does not
// stretch them.
vdDatePicker& DatePicker(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect) {
    SceneObject& object = Box(parent, vdToggleGroup::LabelKeyFor(path), rect);
    // Collects the handles while the parts are made, and goes to the component only when complete.
    vdDatePicker::Setup setup{.modelBinding = path,
                              .normalColor = Look::kInk,
                              .hoverColor = Look::kAccent,
                              .pressedColor = ToLinear({255, 226, 170}),
                              .disabledColor = Color::From(float4(1, 1, 1, 0.13f))};
    const TextLook value{.size = kFieldTextSize, .bold = true, .color = Look::kInk, .align = TextAlign::Center};
    const auto layer = [&](const char* name) -> SceneObject& {
        return Box(object, name, CanvasRectSettings::Filling());
    };
    // Braces evaluate their elements from left to right, so the layers become siblings in drawing
    // order. Creating them in another order would put caps over arrows or boxes over texts.
    const PickerLayers layers{layer("Fields"), layer("Caps"), layer("Arrows"), layer("Texts")};
    float x = 0;
    for (const PickerField& field : kPickerFields) {
        // The colon is placed before x moves past the gap. The hour ends at 542, so its colon
        // spans 542 to 556, where the minute box begins.
        if (field.text == &Picker::minuteText || field.text == &Picker::secondText) {
            Label(layers.texts, ":", Top({x, kFieldTop}, {field.gapBefore, kFieldHeight}), value, false);
        }
        x += field.gapBefore;
        // The last arrow has no gap after it: two arrows give 2 * 58 - 6 = 110, and the year's
        // three give 168.
        const float width = float(field.arrows.size()) * (kArrowWidth + kArrowGap) - kArrowGap;
        FieldBox(layers.fields, {x, kFieldTop}, width);
        setup.*field.text = Label(layers.texts, "", Top({x, kFieldTop}, {width, kFieldHeight}), value, false);
        float arrowX = x;
        for (const PickerField::Arrows& arrows : field.arrows) {
            setup.*arrows.up = PickerArrow(layers, arrows.key, {arrowX, 0}, arrows.chevrons, true);
            // The lower row stands at the same x as the upper one, with its top 8 units under the
            // field.
            setup.*arrows.down =
                PickerArrow(layers, arrows.key, {arrowX, kPickerHeight - Look::kTargetHeight}, arrows.chevrons, false);
            arrowX += kArrowWidth + kArrowGap;
        }
        x += width;
    }
    // Am or pm above the zone, in one box that no arrow changes.
    constexpr float kZoneWidth = 86;
    // The seconds end at 790, so this box runs from 804 to 890.
    x += 14;
    FieldBox(layers.fields, {x, kFieldTop}, kZoneWidth);
    // Within the box of 56, am or pm takes 2 to 30 from the top and the zone 28 to 52.
    setup.amPmText =
        Label(layers.texts, "", Top({x, kFieldTop + 2}, {kZoneWidth, 28}),
              {.size = Look::kTextSize, .bold = true, .color = Look::kInk, .align = TextAlign::Center}, false);
    setup.timeZoneText = Label(layers.texts, "", Top({x, kFieldTop + 28}, {kZoneWidth, 24}),
                               {.size = Look::kCaptionSize, .color = Look::kAccent, .align = TextAlign::Center}, false);
    return object.Add<vdDatePicker>(std::move(setup));
}

vdUiViewController& Page(SceneObject& root, float height, vdUiViewController::Setup setup) {
    // The width is the one the navigation controller checks, and the height decides how far it
    // raises the page. The position is left to the controller, which sets it when the page is
    // shown.
    root.Add<CanvasRect>(CanvasRectSettings::Fixed({vdUiNavigationController::kPageWidth, height}));
    return root.Add<vdUiViewController>(std::move(setup));
}

}  // namespace qlor::PageKit
