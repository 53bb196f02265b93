/*
 * Runs a stack of pages inside a panel the way a menu does: pushes, pops and resets start slides,
 * and the tests let these settle before they look at the result. Pages are held on the stack as
 * templates and built anew each time they are shown, so the tests compare templates for the stack
 * and count enables for the pages. One transition runs at a time. A push that arrives during it is
 * dropped, whereas a reset waits for its end. The final test stands apart and checks only the
 * arithmetic of pointing at a curved surface.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/canvas_text.h"
#include "support/settings_test.h"
#include "ui/pages/page_kit.h"
#include "ui/surface/ui_cylinder_raycaster.h"

namespace qlor {
namespace {

/// A panel with a title, back and next buttons and a stack of pages, as the menus build it.
class NavigationTest : public SettingsTest {
protected:
    NavigationTest() {
        panel.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 600}));
        panel.Add<vdUiStyle>();
        vdButtonAction pop;
        pop.popViewController = true;
        back = &PageKit::ActionButton(panel, "MENU_BACK", CanvasRectSettings::Fixed({150, 64}), pop);
        next = &PageKit::ActionButton(panel, "MENU_NEXT", CanvasRectSettings::Fixed({150, 64}), {});
        title = &PageKit::Box(panel, "Title", CanvasRectSettings::Fixed({600, 50})).Add<CanvasText>();
        title->text = "old";
    }

    /// Builds the controller, hidden or shown.
    vdUiNavigationController& Controller(bool shown = true) {
        // The panel's state is set first, so with `shown` false the controller is added without
        // being enabled.
        panel.SetActive(shown);
        return panel.Add<vdUiNavigationController>(
            {.titleText = title, .backButton = *back, .nextButton = *next, .initialViewController = initial});
    }

    /// A page of this height that counts how often it has been shown.
    ViewTemplate Page(std::string name, float height, vdUiViewController::Setup setup = {}) {
        // The template may be built long after this call, and more than once, so the name, height
        // and setup are captured by value.
        return MakeViewTemplate(name, [this, name, height, setup](SceneObject& root) {
            PageKit::Page(root, height, setup);
            root.AddChild("Counter").Add<Counter>(shows[name]);
        });
    }

    // Counts every enable, so a page that is merely woken again under its panel adds to the number
    // just as a fresh one does. The reference points into `shows`, which is safe to keep because a
    // std::map does not move its entries when others are added.
    struct Counter final : Component {
        explicit Counter(int& count) : count(count) {}
        void OnEnable() override { ++count; }
        int& count;
    };

    // Longer than one transition, and long enough for a reset that had to wait for one.
    void Settle() { RunSeconds(0.6); }
    // Needs an active page, so it is called only after frames have run.
    float2 LivePosition(vdUiNavigationController& controller) {
        return float2(controller.ActiveViewController()->Object().LocalPosition());
    }

    SceneObject& panel = SceneObject::Create("Panel");
    vdButton* back = nullptr;
    vdButton* next = nullptr;
    CanvasText* title = nullptr;
    std::map<std::string, int> shows;
    ViewTemplate initial = Page("Initial", 400);
};

TEST_F(NavigationTest, TheFirstPageSlidesInFromTheRight) {
    vdUiNavigationController& controller = Controller();
    EXPECT_EQ(controller.Depth(), 1);
    RunFrames(2);
    ASSERT_TRUE(controller.ActiveViewController());
    // The slide starts one panel width, 1024, to the right.
    EXPECT_EQ(LivePosition(controller), float2(1024, 0));
    Settle();
    EXPECT_EQ(LivePosition(controller), float2(0, 0));
    EXPECT_FALSE(back->Object().IsActive());
    EXPECT_FALSE(next->Object().IsActive()) << "the page names no next button";
}

TEST_F(NavigationTest, PushesAndPopsMakeFreshPages) {
    vdUiNavigationController& controller = Controller();
    Settle();
    const ViewTemplate a = Page("A", 600, {.title = "PAGE_HELP", .nextButtonTitle = "Onwards"});
    const ViewTemplate b = Page("B", 300);
    controller.PushViewController(a);
    controller.PushViewController(b);  // dropped: a transition is running
    EXPECT_EQ(controller.Depth(), 2);
    Settle();
    // The rest height is (height - 400) / 2: 600 gives 100, 300 gives -50, and the 400 of the
    // other pages gives 0.
    EXPECT_EQ(LivePosition(controller), float2(0, 100)) << "a page 600 high rests 100 up";
    EXPECT_EQ(title->text, "Help");
    EXPECT_TRUE(next->Object().IsActive());
    EXPECT_EQ(next->title(), "Onwards");
    controller.PushViewController(b);
    Settle();
    EXPECT_EQ(LivePosition(controller), float2(0, -50));
    EXPECT_FALSE(title->Object().IsActive()) << "B has no title";
    EXPECT_FALSE(next->Object().IsActive());

    // The global back action pops just as the back button does.
    DataBinding::INSTANCE()->FireActionPerformed(QlorSettings::GlobalActions::BACK_BUTTON_PRESSED);
    Settle();
    EXPECT_EQ(controller.Stack(), (std::vector<ViewTemplate>{initial, a}));
    EXPECT_EQ(shows["A"], 2) << "A is shown afresh";
    EXPECT_TRUE(back->Object().IsActive());
    back->OnClick();
    Settle();
    back->OnClick();  // at depth 1 nothing happens
    Settle();
    EXPECT_EQ(controller.Depth(), 1);
    // Once at the start and once after the pop from A. The refused click at depth 1 must not build
    // the page again.
    EXPECT_EQ(shows["Initial"], 2);
    EXPECT_FALSE(back->Object().IsActive());
}

TEST_F(NavigationTest, AButtonThatPopsAndPushesPushesOnlyWhenThePopIsRefused) {
    vdUiNavigationController& controller = Controller();
    Settle();
    const ViewTemplate a = Page("A", 400);
    vdButtonAction both;
    both.popViewController = true;
    both.pushViewControllerPrefab = a;
    vdButton& button = PageKit::ActionButton(panel, "MENU_NEXT", CanvasRectSettings::Fixed({150, 64}), both);
    // The pop is tried before the push. Where it is refused no transition starts, so the push goes
    // through. Where it succeeds, its transition is already running when the push arrives.
    button.OnClick();
    Settle();
    EXPECT_EQ(controller.Stack(), (std::vector<ViewTemplate>{initial, a})) << "at depth 1 the pop is refused";
    button.OnClick();
    Settle();
    EXPECT_EQ(controller.Stack(), std::vector<ViewTemplate>{initial}) << "the pop's transition drops the push";
    EXPECT_EQ(shows["A"], 1);
}

TEST_F(NavigationTest, AResetOfAPanelNeverShownLeavesOnePage) {
    vdUiNavigationController& controller = Controller(false);
    // The reset comes before the controller was ever enabled. The initial page must not be shown
    // once for the start and again for the reset.
    controller.Reinitialize();
    RunFrames(1);
    panel.SetActive(true);
    Settle();
    EXPECT_EQ(controller.Depth(), 1);
    EXPECT_EQ(shows["Initial"], 1);
    EXPECT_FALSE(back->Object().IsActive());
}

TEST_F(NavigationTest, AResetWhileHiddenEndsTheOldPageUnseen) {
    vdUiNavigationController& controller = Controller();
    Settle();
    controller.PushViewController(Page("A", 400));
    Settle();
    panel.SetActive(false);
    controller.Reinitialize();
    RunFrames(1);
    panel.SetActive(true);
    Settle();
    EXPECT_EQ(controller.Stack(), std::vector<ViewTemplate>{initial});
    // Showing the panel again would enable A and raise its count to 2 if the page were still
    // active under it.
    EXPECT_EQ(shows["A"], 1) << "the page left under the hidden panel is not woken on the way out";
    EXPECT_EQ(shows["Initial"], 2);
    EXPECT_EQ(controller.ActiveViewController()->Object().name, "Initial");
    EXPECT_FALSE(panel.FindChild("A")) << "the old page is gone";
}

TEST_F(NavigationTest, APageKnowsItsNameWhenItIsFirstEnabled) {
    std::string seen;
    struct Namer final : Component {
        explicit Namer(std::string& seen) : seen(seen) {}
        // Reads the name at the moment of the first enable. A name given any later would leave
        // something else in `seen`.
        void OnEnable() override { seen = Object().name; }
        std::string& seen;
    };
    vdUiNavigationController& controller = Controller();
    Settle();
    controller.PushViewController(MakeViewTemplate("Named", [&seen](SceneObject& root) {
        PageKit::Page(root, 400, {});
        root.Add<Namer>(seen);
    }));
    Settle();
    EXPECT_EQ(seen, "Named");
}

TEST_F(NavigationTest, AResetDuringATransitionWaitsForItsEnd) {
    vdUiNavigationController& controller = Controller();
    Settle();
    controller.PushViewController(Page("A", 400));
    RunFrames(2);
    // Makes sure that the reset really meets a running transition. With the push already over, the
    // test would prove nothing about waiting.
    ASSERT_TRUE(controller.InTransition());
    controller.Reinitialize();
    Settle();
    EXPECT_EQ(controller.Stack(), std::vector<ViewTemplate>{initial});
    EXPECT_EQ(shows["Initial"], 2);
    EXPECT_FALSE(controller.InTransition());
}

TEST_F(NavigationTest, AFailedTransitionStillEnds) {
    vdUiNavigationController& controller = Controller();
    Settle();
    // The page lacks the view controller the transition needs, so the transition fails halfway
    // with an error in the log.
    controller.PushViewController(MakeViewTemplate("Broken", [](SceneObject& root) { root.Add<CanvasRect>(); }));
    Settle();
    EXPECT_FALSE(controller.InTransition());
    EXPECT_THAT(log.Lines(LogLevel::ERROR), testing::Contains(testing::HasSubstr("has no vdUiViewController")));
    log.Clear();
    // Pushes are dropped during a transition, so a failure that left it marked as running would
    // block this one and all later ones.
    controller.PushViewController(Page("A", 400));
    Settle();
    EXPECT_EQ(shows["A"], 1);
}

TEST_F(NavigationTest, APageSavesItsSettingsWhenItCloses) {
    vdUiNavigationController& controller = Controller();
    Settle();
    controller.PushViewController(Page("Sound", 400, {.settingsToSave = {"audio.voiceVolume"}}));
    Settle();
    QlorSettings::Root().audio.voiceVolume = 33;
    // Hiding the panel is enough to close the page in this sense; it is not popped. The value is
    // read after a restart, so it must have been stored and not just kept in memory.
    panel.SetActive(false);
    Restart();
    EXPECT_FLOAT_EQ(QlorSettings::Root().audio.voiceVolume, 33);
}

TEST(CurvedPointing, WeighsHitsInTheMargin) {
    const struct {
        float2 textureCoord, uvScale, share;
        float weight;
    } cases[] = {
        {{0.05f, 0.5f}, {1.2f, 1.3f}, {-0.04f, 0.5f}, 0.99363f},
        {{0.5f, 0.5f}, {1.2f, 1.3f}, {0.5f, 0.5f}, 1},
        {{0, 0}, {1.2f, 1.3f}, {-0.1f, -0.15f}, 0},
        {{0.3f, 0.7f}, {1, 1}, {0.3f, 0.7f}, 1},  // no margin: no division by it
    };
    // The share is (t - 0.5) * scale + 0.5: 0.05 at scale 1.2 gives -0.45 * 1.2 + 0.5 = -0.04. The
    // margin on each side is (scale - 1) / 2, here 0.1 across and 0.15 up. A hit inside 0 to 1
    // weighs 1, and the corner at (-0.1, -0.15), at the margin's outer edge, weighs 0.
    for (const auto& c : cases) {
        const float2 share = UiCyliderRaycaster::SurfaceShare(c.textureCoord, c.uvScale);
        EXPECT_NEAR(share.x, c.share.x, 1e-5f);
        EXPECT_NEAR(share.y, c.share.y, 1e-5f);
        EXPECT_NEAR(UiCyliderRaycaster::EdgeWeight(share, c.uvScale), c.weight, 1e-4f) << c.textureCoord.x;
    }
}

}  // namespace
}  // namespace qlor
