#pragma once

#include <vector>

#include "engine/task/task.h"
#include "ui/blueprint.h"
#include "ui/navigation/vd_ui_navigation_controller.h"

namespace qlor {

class CanvasImage;
class vdCarouselDot;

struct vdUiCarouselControllerSettings {
    /// Where the live page stands; its children are that page alone, once a slide is over.
    Handle<SceneObject> subView = {};
    float transitionTime = 0.2f;  ///< seconds of the incoming slide; the outgoing one takes half of it
    float scrollOffset = 1024;    ///< canvas units of a slide
    /// The pages in order, each 900 units wide. A component that refills them must do so before the carousel's
    /// creation, which turns them into dots: add it to the object first.
    std::vector<ViewTemplate> views = {};
    /// The page shown, once the first one is in; its dot is the selected one.
    int currentIndex = 0;
    /// Builds one dot, which must carry a vdCarouselDot; the dots are made under `paginationDotRow`, 70 units apart
    /// and centred on it.
    Blueprint paginationDotPrototype = {};
    Handle<SceneObject> paginationDotRow = {};
};

/// One of a fixed, ordered set of pages at a time, which it moves between sideways, with a row of dots that marks the
/// page shown and jumps to a page when one is clicked. It slides as the navigation controller does, but keeps no
/// history, shows no title and touches no buttons.
///
/// The first page is placed without a visible slide before the first frame, and is always `views[0]` whatever
/// `currentIndex` says; every later page slides in from the side it comes from. A request during a slide starts
/// another at once: the latest wins, every page it slid out is destroyed once, and at most one page stays live.
class vdUiCarouselController final : public Component, public vdUiCarouselControllerSettings {
public:
    using Setup = vdUiCarouselControllerSettings;
    static constexpr float kDotSpacing = 70;

    explicit vdUiCarouselController(Setup setup = {}) : vdUiCarouselControllerSettings(std::move(setup)) {}

    /// The next page, after the last the first. Throws InvalidOperationError without pages.
    void CycleRight();
    /// The page before, before the first the last.
    void CycleLeft();
    /// Nothing when `index` is shown; else slides backward to a lower index and forward to a higher one. An index
    /// outside the pages throws OutOfRangeError, after `currentIndex` has changed.
    void CycleTo(int index);
    void UpdatePaginationDots();

    SceneObject* ActiveView() const { return mActiveView.Get(); }
    const std::vector<Handle<vdCarouselDot>>& PaginationDots() const { return mPaginationDots; }

private:
    void OnCreate() override;
    void OnStart() override;

    /// Starts the slide of `page` in from `direction` (+1 the right, -1 the left), which nobody awaits.
    void Replace(const ViewTemplate& page, int direction, float inSeconds);
    Task<> ReplaceViewController(ViewTemplate page, int direction, float inSeconds, int ticket);
    const ViewTemplate& View(int index) const;

    Handle<SceneObject> mActiveView;
    std::vector<Handle<vdCarouselDot>> mPaginationDots;
    int mLatestReplacement = 0;
};

struct vdCarouselDotParts {
    Handle<CanvasImage> selectedImage, unselectedImage;
};

/// A pagination dot: its selected image while its page is shown, else its unselected one; it grows a fifth while the
/// pointer is over it unless it is selected, and a click shows its page. The pointer reaches it through a
/// PointerTrigger on its object.
class vdCarouselDot final : public Component {
public:
    using Setup = vdCarouselDotParts;
    static constexpr float kHoverScale = 1.2f;

    explicit vdCarouselDot(const Setup& setup = {})
        : selectedImage(setup.selectedImage), unselectedImage(setup.unselectedImage) {}

    void OnPointerEnter();
    void OnPointerExit();
    void OnPointerClick();
    void UpdateSprite();
    bool isSelected() const;

    Handle<vdUiCarouselController> carousel;
    int pageIndex = 0;
    bool mHover = false;
    Handle<CanvasImage> selectedImage, unselectedImage;
    float3 mInitialScale{1};
    float2 mInitialSize{0};  ///< of the rectangle, canvas units

private:
    void OnCreate() override;
};

}  // namespace qlor
