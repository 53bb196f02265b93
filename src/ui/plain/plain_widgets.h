#pragma once

/// Plain widgets and hover effects: controls coloured from a shared configuration without the styled widgets' style,
/// translation and binding, and two effects that scene events drive. No code of the game refers to them.

#include <memory>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_image.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace qlor {

/// The colours of the plain widgets of a panel.
struct qlorUiConfiguration {
    ColorBlock Button;
    ColorBlock ToggleButtonSelected;
    ColorBlock ToggleButtonUnselected;

    /// The menus' own: buttons in the panels' light ink, a selected toggle in the accent, the others dimmed.
    static const qlorUiConfiguration& Standard();
};

/// Holds the configuration for the panel below it.
class qlorUiSettings final : public Component {
public:
    explicit qlorUiSettings(std::shared_ptr<const qlorUiConfiguration> config = {}) : uiConfig(std::move(config)) {}

    /// That of the nearest settings on `object` or above it; null when there are none.
    static std::shared_ptr<const qlorUiConfiguration> Nearest(SceneObject& object);

    std::shared_ptr<const qlorUiConfiguration> uiConfig;
};

/// A plain button: at creation it takes the `Button` colours of the nearest configuration, if there is one.
class QLorButton final : public CanvasButton {
public:
    std::shared_ptr<const qlorUiConfiguration> mUiConfig;
    Handle<CanvasImage> mImage;
    Color mBackgroundColor = kWhite;
    Color mHighlightColor{1, 0, 0, 1};

private:
    void OnCreate() override;
};

/// Plain buttons of which one is selected: the group's active buttons on its object and below, in the order of the
/// tree. Throws InvalidOperationError at creation without settings on its object or above.
class qlorToggleGroup final : public Component {
public:
    int SelectedIndex() const { return mSelectedIndex; }
    /// A new index raises `OnSelectionChanged` with it, then colours the buttons; the same index does nothing.
    void SetSelectedIndex(int index);

    std::vector<Handle<QLorButton>> mButtons;
    int mSelectedIndex = -1;
    std::shared_ptr<const qlorUiConfiguration> mUiConfig;
    Event<int> OnSelectionChanged;

private:
    void OnCreate() override;
    void OnStart() override { SetSelectedIndex(0); }
};

/// Magnifies the image on its object about the centre it had, while the pointer is on it (`Zoom(true)` on entry,
/// `Zoom(false)` on exit), then settles back.
class ImageZoom final : public Component {
public:
    void Zoom(bool zoom) { mZoom = zoom; }

    Handle<CanvasImage> mImage;
    float mScale = 1;
    bool mZoom = false;
    float mScaleTime = 0;  ///< s of real time since the zoom began
    float2 mAspect{1, 1};
    float2 mCenter{0.5f};
    float2 mOriginalScale{1};

private:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Grows its object while `increase` holds and shrinks it back, `speed` scale units a second of game time, between
/// `min` and `max`.
class InteractiveScale final : public Component {
public:
    float min = 1;
    float max = 1.5f;
    float speed = 2;
    bool increase = false;
    float mScale = 1;

private:
    void OnCreate() override { mScale = min; }
    void OnUpdate() override;
};

}  // namespace qlor
