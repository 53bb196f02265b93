/*
 * Builds the conditions pages as a chain under one canvas, each page naming the next through its
 * next button, and checks their toggle groups. One test compares the locked and unlocked states by
 * building the chain twice with different settings; the other reads the titles and positions of
 * the wind compass. The helpers gather groups and locks across the pages that BuildAll returns.
 */
#include "engine/canvas/canvas.h"
#include "scenes/menus/menu_pages.h"
#include "support/settings_test.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_toggle_group.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// The three conditions pages, each built on a styled canvas as the navigation controller would, one after another.
class ConditionsPagesTest : public SettingsTest {
protected:
    ConditionsPagesTest() {
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 800}));
        canvas.Add<Canvas>();
        canvas.Add<vdUiStyle>();
    }

    /// The date and time page, then the wind's and the failures' that it leads on to.
    std::vector<SceneObject*> BuildAll() {
        std::vector<SceneObject*> pages;
        // A page must be instantiated before its controller can name the following template. The
        // loop ends at the page whose next button pushes nothing.
        for (ViewTemplate page = MenuPages::ConditionsPage(); page;) {
            pages.push_back(&Instantiate(page->build, canvas));
            page = pages.back()->Get<vdUiViewController>().nextButtonAction.pushViewControllerPrefab;
        }
        RunFrames(2);
        return pages;
    }

    std::vector<vdToggleGroup*> Groups(const std::vector<SceneObject*>& pages) {
        std::vector<vdToggleGroup*> groups;
        for (SceneObject* page : pages) std::ranges::copy(page->FindAllInTree<vdToggleGroup>(), back_inserter(groups));
        return groups;
    }

    // Counts the children of each page's "Locks" object. A page without that object, or with it
    // inactive, adds nothing.
    static int LocksShown(const std::vector<SceneObject*>& pages) {
        int shown = 0;
        for (SceneObject* page : pages) {
            if (SceneObject* locks = page->FindChild("Locks"); locks && locks->IsActive()) {
                shown += int(locks->Children().size());
            }
        }
        return shown;
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
};

TEST_F(ConditionsPagesTest, TheVeteransOptionsOpenAfterTheFirstSafeLanding) {
    std::vector<SceneObject*> pages = BuildAll();
    ASSERT_EQ(pages.size(), 3u);
    std::vector<vdToggleGroup*> groups = Groups(pages);
    ASSERT_EQ(groups.size(), 5u);
    for (const vdToggleGroup* group : groups) {
        EXPECT_TRUE(group->isDisabled()) << group->Name();
        EXPECT_EQ(group->disabledTooltip, QlorSettings::DisabledTooltip::VETERAN);
    }
    EXPECT_EQ(LocksShown(pages), 5);

    // The first set goes before the switches change, and the rebuilt pages replace the old
    // pointers in the vector.
    for (SceneObject* page : pages) page->Destroy();
    Settings().debugSettings.overrideVeteran = QlorSettings::BooleanOffOn::ON;
    Settings().debugSettings.veteranModeOverride = QlorSettings::BooleanOffOn::ON;
    pages = BuildAll();
    for (const vdToggleGroup* group : Groups(pages)) EXPECT_FALSE(group->isDisabled()) << group->Name();
    EXPECT_EQ(LocksShown(pages), 0);
}

TEST_F(ConditionsPagesTest, TheWindsCompassRunsClockwiseFromAHeadWind) {
    // Groups keeps page order, so the front one is the first group met along the chain. The count
    // of eight guards the fixed indices used below.
    const vdToggleGroup& compass = *Groups(BuildAll()).front();
    ASSERT_EQ(compass.buttonCount(), 8);
    std::vector<std::string> titles;
    for (int i = 0; i < compass.buttonCount(); ++i) titles.push_back(compass.GetButtonAtIndex(i).title());
    EXPECT_THAT(titles, testing::ElementsAre("Head", "Head right", "Right", "Tail right", "Tail", "Tail left", "Left",
                                             "Head left"));
    // Averages the opposite corners: offsets (0, 0) and (100, 40) would give (50, 20). Eight
    // titles around the circle make 45 degrees a step, so 0, 2, 4 and 6 are head, right, tail and
    // left.
    const auto middle = [&](int i) {
        const auto& rect =
            static_cast<const CanvasRectSettings&>(compass.GetButtonAtIndex(i).Object().Get<CanvasRect>());
        return (rect.offsetMin + rect.offsetMax) / 2.0f;
    };
    EXPECT_GT(middle(0).y, middle(2).y) << "head wind above the side wind";
    EXPECT_GT(middle(2).x, middle(6).x) << "wind from the right on the right";
    EXPECT_FLOAT_EQ(middle(0).x, middle(4).x);
}

}  // namespace
}  // namespace qlor
