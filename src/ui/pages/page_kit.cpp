#include "ui/pages/page_kit.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/translation.h"
#include "ui/bound/slider.h"

namespace qlor::PageKit {

CanvasRectSettings Top(float2 from, float2 size) {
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
    ButtonParts(button, !setup.noText);
    setup.action = std::move(action);
    return button.Add<vdButton>(std::move(setup));
}

Blueprint ToggleButton() {
    return [](SceneObject& button) {
        button.Add<CanvasRect>();
        ButtonParts(button, true);
        button.Add<vdButton>();
    };
}

vdToggleGroup& Toggles(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect, float labelWidth) {
    SceneObject& group = Box(parent, vdToggleGroup::LabelKeyFor(path), rect);
    Label(group, "", {{0, 0}, {0, 1}, {-labelWidth, 0}, {-Look::kSpacing, 0}},
          {.size = Look::kTextSize, .color = Look::kDim}, false);
    group.Add<PointerTrigger>();
    return group.Add<vdToggleGroup>({.buttonPrefab = ToggleButton(), .modelBinding = path});
}

void Tooltip(vdToggleGroup& group, QlorSettings::DisabledTooltip reason) {
    constexpr float kHeight = 52, kGap = 10;
    SceneObject& tooltip = Box(group.Object(), "Tooltip", {{0, 1}, {1, 1}, {0, kGap}, {0, kGap + kHeight}});
    // Grows from its bottom edge, toward the group that it explains.
    static_cast<CanvasRectSettings&>(tooltip.Get<CanvasRect>()).pivot = {0.5f, 0};
    SceneObject& bubble = Box(tooltip, "Bubble", CanvasRectSettings::Filling());
    bubble.Add<CanvasImage>({.sprite = Look::PanelSprite(),
                             .type = ImageType::Sliced,
                             .color = Look::kAccent,
                             .raycastTarget = false,
                             .pixelsPerUnitMultiplier = 1.5f});
    Label(bubble, "", CanvasRectSettings::Filling(12),
          {.size = Look::kCaptionSize, .bold = true, .color = Look::kDark, .align = TextAlign::Center}, false);
    group.tooltip = tooltip;
    group.tooltipBubble = bubble;
    group.tooltipBorder = bubble.Get<CanvasImage>();
    group.disabledTooltip = reason;
    tooltip.SetActive(false);
}

vdUiSlider& NumberSlider(SceneObject& parent, const std::string& path, const CanvasRectSettings& rect,
                         float labelWidth) {
    constexpr float kValueWidth = 90, kTrackHeight = 6, kKnob = 30;
    SceneObject& object = Box(parent, vdToggleGroup::LabelKeyFor(path), rect);
    object.Add<CanvasImage>({.raycastTarget = true});
    object.Add<PointerTrigger>();
    CanvasText& title = Label(object, "", {{0, 0}, {0, 1}, {-labelWidth, 0}, {-Look::kSpacing, 0}},
                              {.size = Look::kTextSize, .color = Look::kDim}, false);
    CanvasText& value =
        Label(object, "", {{1, 0}, {1, 1}, {Look::kSpacing, 0}, {Look::kSpacing + kValueWidth, 0}},
              {.size = Look::kTextSize, .bold = true, .color = Look::kInk, .align = TextAlign::Right}, false);
    const auto bar = [](float height) {
        return CanvasRectSettings{{0, 0.5f}, {1, 0.5f}, {0, -height / 2}, {0, height / 2}};
    };
    // The slider's own image is its hidden focus border, so a clear one takes the pointer over the whole row.
    Box(object, "Hit area", CanvasRectSettings::Filling()).Add<CanvasImage>({.color = kTransparent});
    SceneObject& track = Box(object, "Track", bar(kTrackHeight));
    track.Add<CanvasImage>({.color = Look::kRule, .raycastTarget = false});
    SceneObject& fill = Box(track, "Fill", {{0, 0}, {0, 1}, {0, 0}, {0, 0}});
    fill.Add<CanvasImage>({.color = Look::kAccent, .raycastTarget = false});
    SceneObject& knob = Box(track, "Knob", {{0, 0.5f}, {0, 0.5f}, float2(-kKnob / 2), float2(kKnob / 2)});
    knob.Add<CanvasImage>({.sprite = Look::DotSprite(), .color = Look::kInk, .raycastTarget = false});
    Slider& slider = object.Add<Slider>({.fill = fill.Get<CanvasRect>(), .knob = knob.Get<CanvasRect>()});
    return object.Add<vdUiSlider>(
        {.modelBinding = path, .slider = slider, .titleText = title, .valueText = value, .valueFormat = "{0:0}"});
}

vdUiViewController& Page(SceneObject& root, float height, vdUiViewController::Setup setup) {
    root.Add<CanvasRect>(CanvasRectSettings::Fixed({vdUiNavigationController::kPageWidth, height}));
    return root.Add<vdUiViewController>(std::move(setup));
}

}  // namespace qlor::PageKit
