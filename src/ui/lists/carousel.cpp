/*
 * Swaps the pages of a carousel and keeps its dots in step with it. The cycling methods set
 * currentIndex, start a replacement routine and then refresh the dots, which read currentIndex to
 * see whether they are selected. The routine slides the old page out, destroys it, builds the new
 * one and slides that in. Routines may overlap, so they share mActiveView, which tells who owns
 * the live page, and mLatestReplacement, which tells whose request is the newest. A clicked dot
 * comes back in through CycleTo.
 */
#include "ui/lists/carousel.h"

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_rect.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "foundation/task_utils.h"
#include "foundation/tween/simple_animation.h"

namespace qlor {
namespace {

constexpr float kBaseHeight = 400;  ///< A page this high stands centred; a taller one rises by half the difference.

// A page 600 high gives 100, and one 300 high gives -50, so a shorter page is lowered.
float RaiseFor(const SceneObject& page) { return (page.Get<CanvasRect>().Size().y - kBaseHeight) / 2; }

/// Lends a carousel's live page the member that its slides move, and stops its slide when the page goes: the page
/// that slides in, or out, goes with the carousel's own page.
class CarouselPage final : public Component {
public:
    Task<> Slide(float2 to, float seconds) {
        // Without a duration the page is placed at once and no tween is made, which is how the
        // first page appears without a slide.
        if (seconds <= 0) {
            PlacePage(Object(), to);
            co_return;
        }
        co_await mSlides.Keep(SimpleAnimation::NewAnimation(*this, "localPosition", to, seconds))->StartTask();
    }

protected:
    void ListMembers(MemberSearch& members) override {
        // The name must match the one that Slide passes to the animation, which finds the member
        // by it.
        members.Property(
            "localPosition", *this, [](const CarouselPage& page) { return PagePosition(page.Object()); },
            [](CarouselPage& page, float2 position) { PlacePage(page.Object(), position); });
    }

private:
    void OnDestroy() override { mSlides.CancelAll(); }

    OwnedTweens mSlides;
};

}  // namespace

void vdUiCarouselController::OnCreate() {
    // Dots are optional: without them mPaginationDots stays empty and updating them does nothing.
    if (!paginationDotPrototype || !paginationDotRow) return;
    const int n = static_cast<int>(views.size());
    for (int j = 0; j < n; ++j) {
        SceneObject& instance = Instantiate(paginationDotPrototype, *paginationDotRow);
        vdCarouselDot& dot = instance.Get<vdCarouselDot>();
        dot.carousel = this;
        dot.pageIndex = j;
        // Centres the row: three pages give -70, 0 and 70, four give -105, -35, 35 and 105.
        PlacePage(instance, {kDotSpacing * float(j) - kDotSpacing / 2 * float(n - 1), 0});
        mPaginationDots.emplace_back(&dot);
    }
}

void vdUiCarouselController::OnStart() {
    if (views.empty()) return;
    Replace(views.front(), +1, 0);
    UpdatePaginationDots();
}

void vdUiCarouselController::CycleRight() {
    const int n = static_cast<int>(views.size());
    if (n == 0) throw InvalidOperationError("{0} has no pages to cycle through", ToString());
    currentIndex = (currentIndex + 1) % n;
    Replace(View(currentIndex), +1, transitionTime);
    UpdatePaginationDots();
}

void vdUiCarouselController::CycleLeft() {
    const int n = static_cast<int>(views.size());
    if (n == 0) throw InvalidOperationError("{0} has no pages to cycle through", ToString());
    // Adding n first keeps the remainder from going negative: from page 0 of 5 it gives 4.
    currentIndex = (currentIndex + n - 1) % n;
    Replace(View(currentIndex), -1, transitionTime);
    UpdatePaginationDots();
}

void vdUiCarouselController::CycleTo(int index) {
    if (index == currentIndex) return;
    const int direction = index < currentIndex ? -1 : +1;
    currentIndex = index;
    Replace(View(currentIndex), direction, transitionTime);
    UpdatePaginationDots();
}

void vdUiCarouselController::UpdatePaginationDots() {
    // Every dot is refreshed, since a change of page alters two of them: the one left and the one
    // reached.
    for (const Handle<vdCarouselDot>& dot : mPaginationDots) {
        if (dot) dot->UpdateSprite();
    }
}

const ViewTemplate& vdUiCarouselController::View(int index) const {
    if (index < 0 || index >= static_cast<int>(views.size())) {
        throw OutOfRangeError("{0} has {1} pages, and no page {2}", ToString(), views.size(), index);
    }
    return views[static_cast<std::size_t>(index)];
}

void vdUiCarouselController::Replace(const ViewTemplate& page, int direction, float inSeconds) {
    StartRoutine(ReplaceViewController(page, direction, inSeconds, ++mLatestReplacement));
}

// `page` is taken by value because the routine outlives the call that started it and still needs
// the template after its waits.
Task<> vdUiCarouselController::ReplaceViewController(ViewTemplate page, int direction, float inSeconds, int ticket) {
    // The outgoing page belongs to this replacement alone from here on, so that it is destroyed exactly once.
    if (const Handle<SceneObject> old = std::exchange(mActiveView, nullptr)) {
        CarouselPage& slid = old->Get<CarouselPage>();
        // The old page leaves on the side opposite to the one the new page comes from: for
        // direction +1 it goes to -1024 while the new one starts at +1024, with the default
        // offset.
        co_await slid.Slide({-scrollOffset * float(direction), RaiseFor(*old)}, inSeconds * 0.5f);
        // Checked again because the page may have gone during the slide.
        if (old) old->Destroy();
    }
    co_await TaskUtils::WaitForNextFrame();
    // If request 3 arrives while request 2 is sliding the old page out, 3 finds no active page and
    // goes ahead; 2 then sees that its ticket is not the latest and builds nothing.
    if (ticket != mLatestReplacement || !subView) co_return;  // a later request has the stage

    SceneObject& instance = Instantiate(page->build, *subView, page->name);
    CarouselPage& live = instance.Add<CarouselPage>();
    mActiveView = &instance;
    const float2 size = instance.Get<CanvasRect>().Size();
    // A wrong width is only reported; the page is still shown.
    if (size.x != vdUiNavigationController::kPageWidth) {
        LogWarning("ViewController {0} width is {1}, expected width 900", instance.name, size);
    }
    const float raise = RaiseFor(instance);
    PlacePage(instance, {scrollOffset * float(direction), raise});
    co_await TaskUtils::WaitForNextFrame();
    // During the wait a later request may have taken this page over to slide it out. `live` is
    // used only while the page is still the active one.
    if (mActiveView.Get() != &instance) co_return;
    StartRoutine(live.Slide({0, raise}, inSeconds));
}

// The dots -----------------------------------------------------------------------------------------------------------

void vdCarouselDot::OnCreate() {
    // The resting scale and size are kept so that hovering is always worked out from them and does
    // not build up over repeated updates.
    mInitialScale = Object().LocalScale();
    if (const CanvasRect* rect = Object().Find<CanvasRect>()) mInitialSize = rect->offsetMax - rect->offsetMin;
    if (PointerTrigger* trigger = Object().Find<PointerTrigger>()) {
        trigger->On(PointerAction::Enter).Add({this, [this](const PointerEvent&) { OnPointerEnter(); }});
        trigger->On(PointerAction::Exit).Add({this, [this](const PointerEvent&) { OnPointerExit(); }});
        trigger->On(PointerAction::Click).Add({this, [this](const PointerEvent&) { OnPointerClick(); }});
    }
}

bool vdCarouselDot::isSelected() const { return carousel && carousel->currentIndex == pageIndex; }

void vdCarouselDot::OnPointerEnter() {
    mHover = true;
    UpdateSprite();
}

void vdCarouselDot::OnPointerExit() {
    mHover = false;
    UpdateSprite();
}

void vdCarouselDot::OnPointerClick() {
    if (carousel) carousel->CycleTo(pageIndex);
}

void vdCarouselDot::UpdateSprite() {
    const bool selected = isSelected();
    // Clicking a hovered dot selects it, and the update that follows brings it back from 1.2 to
    // its resting size.
    const float grow = mHover && !selected ? kHoverScale : 1;
    Object().SetLocalScale(mInitialScale * grow);
    // The canvas lays out by rectangles alone, so the rectangle grows with the scale, about its centre.
    if (CanvasRect* rect = Object().Find<CanvasRect>()) {
        // A rectangle from -10 to 10 has a half size of 10, which becomes 12 on hover, so it runs
        // from -12 to 12.
        const float2 centre = (rect->offsetMin + rect->offsetMax) / 2.0f, half = mInitialSize * grow / 2.0f;
        rect->offsetMin = centre - half;
        rect->offsetMax = centre + half;
    }
    if (selectedImage) selectedImage->Object().SetActive(selected);
    if (unselectedImage) unselectedImage->Object().SetActive(!selected);
}

}  // namespace qlor
