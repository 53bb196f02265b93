/*
 * Drives a carousel of plain pages through its cycling calls and its dots, and checks which page
 * is live, where it stands and which dot is lit. A request changes the index at once, while the
 * pages follow over time: the old page slides out and is destroyed, and then the new one slides
 * in. The tests therefore read the index straight after a call, but run seconds or frames before
 * they look at the pages. The static helpers read positions and names from the live scene, so they
 * show what is there at that moment and not what was asked for.
 */
#include "ui/lists/carousel.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "support/engine_test.h"
#include "ui/pages/page_kit.h"

namespace qlor {
namespace {

using testing::ElementsAre;

class CarouselTest : public EngineTest {
protected:
    /// A carousel of `n` pages 900 × 400, named "Page 0" and on, with dots.
    vdUiCarouselController& Carousel(int n, vdUiCarouselController::Setup setup = {}) {
        // The root stays inactive until the controller has its views, row and dot prototype, so
        // that nothing is enabled half built.
        SceneObject& root = SceneObject::Create("Carousel", {.active = false});
        root.Add<Canvas>();
        root.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 600}));
        SceneObject& sub = PageKit::Box(root, "Pages", CanvasRectSettings::Fixed({900, 400}));
        SceneObject& dots = PageKit::Box(root, "Dots", CanvasRectSettings::Fixed({900, 20}));
        // Pages are added behind the views already in `setup`, so a test can pass its own views
        // with `n` = 0.
        for (int i = 0; i < n; ++i) setup.views.push_back(PageOf(Format("Page {0}", i), 900));
        setup.subView = sub;
        setup.paginationDotRow = dots;
        setup.paginationDotPrototype = [](SceneObject& dot) {
            dot.Add<CanvasRect>(CanvasRectSettings::Fixed({20, 20}));
            dot.Add<PointerTrigger>();
            auto& on = PageKit::Box(dot, "On", CanvasRectSettings::Filling()).Add<CanvasImage>();
            auto& off = PageKit::Box(dot, "Off", CanvasRectSettings::Filling()).Add<CanvasImage>();
            dot.Add<vdCarouselDot>({.selectedImage = on, .unselectedImage = off});
        };
        vdUiCarouselController& carousel = root.Add<vdUiCarouselController>(std::move(setup));
        root.SetActive(true);
        return carousel;
    }

    // The page is built only when the template is used, so `width` is captured by value.
    static ViewTemplate PageOf(std::string name, float width) {
        return MakeViewTemplate(std::move(name), [width](SceneObject& page) {
            page.Add<CanvasRect>(CanvasRectSettings::Fixed({width, 400}));
        });
    }

    static std::vector<float> DotsX(const vdUiCarouselController& carousel) {
        std::vector<float> x;
        for (const auto& dot : carousel.PaginationDots()) x.push_back(PagePosition(dot->Object()).x);
        return x;
    }

    // Lists every child of the page area, including a page on its way out, so a single name proves
    // that no old page is left behind.
    static std::vector<std::string> Live(const vdUiCarouselController& carousel) {
        std::vector<std::string> names;
        for (const SceneObject* page : carousel.subView->Children()) names.push_back(page->name);
        return names;
    }

    // Needs a live page: the pointer is dereferenced without a check, so tests run frames first.
    static float LiveX(const vdUiCarouselController& carousel) { return PagePosition(*carousel.ActiveView()).x; }
};

TEST_F(CarouselTest, PutsOneDotAPageSeventyApartAndCentred) {
    const struct {
        int pages;
        std::vector<float> x;
    } cases[] = {{1, {0}}, {3, {-70, 0, 70}}, {7, {-210, -140, -70, 0, 70, 140, 210}}};
    // Dot i of n stands at 70 * (i - (n - 1) / 2): with 7 pages the first is at 70 * -3 = -210,
    // and with one page the dot is at 0.
    for (const auto& [pages, x] : cases) EXPECT_EQ(DotsX(Carousel(pages)), x) << pages;
}

TEST_F(CarouselTest, PlacesTheFirstPageWithoutASlideWhateverTheIndex) {
    // The start index sets only the dots. The first page placed is page 0 even though the index
    // says 2.
    vdUiCarouselController& carousel = Carousel(3, {.currentIndex = 2});
    RunFrames(3);
    ASSERT_TRUE(carousel.ActiveView());
    EXPECT_EQ(carousel.ActiveView()->name, "Page 0");
    EXPECT_EQ(LiveX(carousel), 0) << "at rest at once";
    const auto& dots = carousel.PaginationDots();
    EXPECT_FALSE(dots[0]->selectedImage->Object().IsActive());
    EXPECT_TRUE(dots[2]->selectedImage->Object().IsActive()) << "the dots mark the index";
    EXPECT_FALSE(dots[2]->unselectedImage->Object().IsActive());
}

TEST_F(CarouselTest, CyclesRoundBothWaysAndSlidesFromTheSideItComesFrom) {
    vdUiCarouselController& carousel = Carousel(3, {.currentIndex = 2});
    RunFrames(3);
    carousel.CycleRight();  // from 2 to 0, as the next page
    EXPECT_EQ(carousel.currentIndex, 0);
    // By now the old page is out, and two more frames let the new one become the active view near
    // the start of its way in.
    RunSeconds(0.1);
    RunFrames(2);
    EXPECT_EQ(carousel.ActiveView()->name, "Page 0");
    EXPECT_GT(LiveX(carousel), 500) << "comes in from the right";
    RunSeconds(0.3);
    EXPECT_EQ(LiveX(carousel), 0);
    carousel.CycleLeft();  // from 0 to 2
    EXPECT_EQ(carousel.currentIndex, 2);
    RunSeconds(0.1);
    RunFrames(2);
    EXPECT_EQ(carousel.ActiveView()->name, "Page 2");
    EXPECT_LT(LiveX(carousel), -500) << "comes in from the left";
    RunSeconds(0.3);
    EXPECT_THAT(Live(carousel), ElementsAre("Page 2"));
}

TEST_F(CarouselTest, CyclesToAPageBackwardOrForwardAndToTheShownOneNotAtAll) {
    vdUiCarouselController& carousel = Carousel(3);
    RunFrames(3);
    SceneObject* first = carousel.ActiveView();
    // Page 0 is already shown, so the request must leave the very same object in place, neither
    // sliding it nor building it again.
    carousel.CycleTo(0);
    RunSeconds(0.5);
    EXPECT_EQ(carousel.ActiveView(), first) << "no slide";
    carousel.CycleTo(2);
    RunSeconds(0.5);
    carousel.CycleTo(0);
    RunSeconds(0.1);
    RunFrames(2);
    EXPECT_EQ(carousel.ActiveView()->name, "Page 0");
    EXPECT_LT(LiveX(carousel), -500) << "a lower page comes from the left";
    EXPECT_THROW(carousel.CycleTo(5), OutOfRangeError);
    EXPECT_EQ(carousel.currentIndex, 5) << "the index has changed before the error";
}

TEST_F(CarouselTest, TheOutgoingSlideTakesHalfTheIncomingOne) {
    vdUiCarouselController& carousel = Carousel(2, {.transitionTime = 0.4f});
    RunFrames(3);
    // A handle tests false once its object is destroyed, which a plain pointer could not show.
    const Handle<SceneObject> old = carousel.ActiveView();
    carousel.CycleRight();
    RunSeconds(0.1);
    // The two slides run one after the other: 0.4 / 2 = 0.2 s out, then 0.4 s in. The old page is
    // therefore sampled at 0.1 s and is gone by 0.21 s, while the new one is still moving 0.2 s
    // after its start and at rest by 0.41 s.
    const float halfway = PagePosition(*old).x;
    EXPECT_LT(halfway, -100);
    EXPECT_GT(halfway, -1024) << "still going after 0.1 s";
    RunSeconds(0.11);
    EXPECT_FALSE(old) << "out after 0.2 s";
    RunFrames(2);
    RunSeconds(0.2);
    EXPECT_GT(LiveX(carousel), 0) << "still coming after 0.2 s of 0.4";
    RunSeconds(0.21);
    EXPECT_EQ(LiveX(carousel), 0);
}

TEST_F(CarouselTest, OverlappingRequestsLeaveOnePageAndDestroyEachOldOneOnce) {
    vdUiCarouselController& carousel = Carousel(4);
    RunFrames(3);
    // The three requests come before the first slide can finish. Each still counts from the index
    // the one before it left, 0 to 1 to 2 to 3, so page 3 is the one that stays.
    carousel.CycleRight();
    RunFrames(1);
    carousel.CycleRight();
    RunSeconds(0.06);
    carousel.CycleRight();
    RunSeconds(0.5);
    EXPECT_THAT(Live(carousel), ElementsAre("Page 3"));
    EXPECT_EQ(LiveX(carousel), 0);
}

// Going with the page that holds it, as a carousel does when its page is left, stops its slides: a slide that went on
// would only warn that its page has been destroyed.
TEST_F(CarouselTest, GoesInTheMiddleOfASlideWithoutATweenLeftOver) {
    const struct {
        const char* slide;
        int framesIn;
    } cases[] = {{"the old page's, out", 1}, {"the new page's, in", 10}};
    // Each phase is cut short in a fresh carousel, since the slide out and the slide in move
    // different pages.
    for (const auto& [slide, framesIn] : cases) {
        vdUiCarouselController& carousel = Carousel(3);
        RunFrames(3);
        carousel.CycleRight();
        RunFrames(framesIn);
        carousel.Object().Destroy();
        // Long enough for a slide left running to touch its destroyed page and log the warning.
        RunSeconds(0.5);
        EXPECT_EQ(log.Warnings("[Animation]"), 0) << slide;
    }
}

TEST_F(CarouselTest, ADotGrowsUnderThePointerUnlessItIsSelectedAndAClickShowsItsPage) {
    vdUiCarouselController& carousel = Carousel(3);
    RunFrames(3);
    vdCarouselDot& selected = *carousel.PaginationDots()[0];
    vdCarouselDot& other = *carousel.PaginationDots()[1];
    // Taken before the pointer enters, because growing changes the rectangle's size as well as the
    // scale.
    const float2 size = other.Object().Get<CanvasRect>().Size();
    selected.Object().Get<PointerTrigger>().Send(PointerAction::Enter);
    other.Object().Get<PointerTrigger>().Send(PointerAction::Enter);
    EXPECT_EQ(selected.Object().LocalScale(), float3(1));
    EXPECT_EQ(other.Object().LocalScale(), float3(1.2f));
    EXPECT_EQ(other.Object().Get<CanvasRect>().Size(), size * 1.2f);
    other.Object().Get<PointerTrigger>().Send(PointerAction::Click);
    EXPECT_EQ(carousel.currentIndex, 1);
    // The pointer has not left the dot, so it is the selection that brings the scale back to 1.
    EXPECT_EQ(other.Object().LocalScale(), float3(1)) << "selected now";
    EXPECT_TRUE(other.selectedImage->Object().IsActive());
    EXPECT_FALSE(selected.selectedImage->Object().IsActive());
}

TEST_F(CarouselTest, WarnsOfAPageOfAnotherWidthAndShowsIt) {
    // The page is 600 wide in an area of 900. The mismatch is reported once and does not keep the
    // page from being shown.
    vdUiCarouselController& carousel = Carousel(0, {.views = {PageOf("Narrow", 600)}});
    RunFrames(3);
    EXPECT_EQ(log.Warnings("ViewController Narrow width is"), 1);
    ASSERT_TRUE(carousel.ActiveView());
}

}  // namespace
}  // namespace qlor
