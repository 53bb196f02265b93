/*
 * Colours plain controls from a configuration found up the scene tree, and runs two effects frame
 * by frame. Buttons and toggle groups look the configuration up once, at creation, so settings
 * changed later do not reach them. A group then owns the colours of the buttons it collected: a
 * click goes through its selection method, which repaints them. The effects keep a scale between
 * frames and write it to an image's texture rectangle or to the object.
 */
#include "ui/plain/plain_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas_rect.h"
#include "engine/core/error.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {

const qlorUiConfiguration& qlorUiConfiguration::Standard() {
    static const qlorUiConfiguration standard = [] {
        // A channel of 0.5 becomes 0.575 when highlighted and 0.4 when pressed.
        const auto block = [](Color normal) {
            return ColorBlock{.normalColor = normal,
                              .highlightedColor = normal * 1.15f,
                              .pressedColor = normal * 0.8f,
                              .selectedColor = normal,
                              .disabledColor = normal.WithAlpha(0.4f)};
        };
        return qlorUiConfiguration{.Button = block(Look::kInk),
                                   .ToggleButtonSelected = block(Look::kAccent),
                                   .ToggleButtonUnselected = block(Look::kDim)};
    }();
    return standard;
}

std::shared_ptr<const qlorUiConfiguration> qlorUiSettings::Nearest(SceneObject& object) {
    for (SceneObject* at = &object; at; at = at->Parent()) {
        // The first settings met end the search even if their configuration is null, so an empty
        // one hides those above it.
        if (const qlorUiSettings* settings = at->Find<qlorUiSettings>()) return settings->uiConfig;
    }
    return nullptr;
}

void QLorButton::OnCreate() {
    mImage = Object().Find<CanvasImage>();
    mUiConfig = qlorUiSettings::Nearest(Object());
    // The colours are in place before the base class's creation step runs.
    if (mUiConfig) colors = mUiConfig->Button;
    CanvasButton::OnCreate();
}

void qlorToggleGroup::OnCreate() {
    mUiConfig = qlorUiSettings::Nearest(Object());
    if (!mUiConfig) throw InvalidOperationError("The toggle group {0} has no colours above it", Object().name);
    for (QLorButton* button : Object().FindAllInTree<QLorButton>(Hidden::SKIP)) {
        // The index is the button's place in `mButtons`, captured by value, so reordering that
        // list later would make clicks select the wrong entry.
        const int index = static_cast<int>(mButtons.size());
        mButtons.emplace_back(button);
        button->onClick.Add(Listener<>(this, [this, index] { SetSelectedIndex(index); }));
    }
}

void qlorToggleGroup::SetSelectedIndex(int index) {
    if (index == mSelectedIndex) return;
    // Stored before the event, so a listener that selects the same index again returns at once
    // instead of recursing. The initial -1 lets the first selection of 0 through.
    mSelectedIndex = index;
    OnSelectionChanged(index);
    for (int i = 0; i < static_cast<int>(mButtons.size()); ++i) {
        if (QLorButton* button = mButtons[static_cast<std::size_t>(i)].Get()) {
            button->colors = i == index ? mUiConfig->ToggleButtonSelected : mUiConfig->ToggleButtonUnselected;
        }
    }
}

void ImageZoom::OnCreate() {
    mImage = Object().Find<CanvasImage>();
    mScale = 1;
    if (const CanvasRect* rect = Object().Find<CanvasRect>()) {
        const float2 size = rect->Area().Size();
        const float larger = std::max(size.x, size.y);
        // A 200 by 100 rectangle gives (1, 0.5); an empty one keeps (1, 1) and avoids a division
        // by zero.
        if (larger > 0) mAspect = size / larger;
    }
    if (mImage) {
        mCenter = mImage->uvRect.Center();
        mOriginalScale = mImage->uvRect.Size();
    }
}

void ImageZoom::OnUpdate() {
    if (mZoom) {
        mScaleTime += Time::RealDelta();
        // The arctangent rises quickly and then levels off, so the scale stays below about 1.39.
        mScale = 1 + 0.25f * std::atan(mScaleTime);
    } else {
        mScaleTime = 0;
        // Halves the distance to 1 in each frame: 1.2 becomes 1.1, then 1.05.
        mScale = 0.5f + 0.5f * mScale;
    }
    if (!mImage) return;
    // A larger scale shows a smaller part of the texture: at scale 1.25 the rectangle is 0.8 wide,
    // starting 0.4 before the centre.
    const float2 corner = mCenter - 0.5f / mScale;
    mImage->uvRect = {corner, corner + float2(1 / mScale)};
}

void InteractiveScale::OnUpdate() {
    // With the default values the whole way from 1 to 1.5 takes a quarter of a second.
    mScale = std::clamp(mScale + (increase ? speed : -speed) * Time::Delta(), min, max);
    Object().SetLocalScale(float3(mScale));
}

}  // namespace qlor
