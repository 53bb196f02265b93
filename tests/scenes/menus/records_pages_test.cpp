/*
 * Builds the records pages on a bare canvas, without the rest of the main menu, and checks them
 * against values written straight into the settings. A test sets its statistics, calls Show for
 * the navigation, then searches the tree of the active page for texts, badges or dots. Clicking a
 * badge pushes a second page, so after a click the same search reads the badge's page, and a pop
 * is needed before the bar can be found again.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_trigger.h"
#include "engine/canvas/text/canvas_text.h"
#include "platform/screens/achievement_screens.h"
#include "scenes/menus/main_panel.h"
#include "scenes/menus/menu_pages.h"
#include "support/settings_test.h"
#include "ui/lists/carousel.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

using State = QlorSettings::AchievementState;

/// The records on a panel of their own, as home pushes them.
class RecordsPagesTest : public SettingsTest {
protected:
    RecordsPagesTest() {
        // Every property is read once and the log cleared after it, so a test starts without the
        // messages those reads may leave.
        Settings().ForEachProperty([](const std::string&, SettingsProperty& property) { property.GetValue(); });
        log.Clear();
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 800}));
        canvas.Add<Canvas>();
        canvas.Add<vdUiStyle>();
    }

    vdUiNavigationController& Show() {
        SceneObject& panel = canvas.AddChild("Panel");
        panel.Add<CanvasRect>();
        vdUiNavigationController& navigation = BuildPagePanel(panel, 540, MenuPages::RecordsPage());
        // Gives the page time to settle before anything is looked up on it.
        RunSeconds(0.6);
        return navigation;
    }

    /// Whether a shown text of the live page reads `text`.
    static bool Shows(const vdUiNavigationController& navigation, const std::string& text) {
        // The text must match as a whole: "3" is not found in "3 of 15".
        for (const CanvasText* shown : navigation.ActiveViewController()->Object().FindAllInTree<CanvasText>()) {
            if (shown->text == text) return true;
        }
        return false;
    }

    static SceneObject& BadgeNamed(const vdUiNavigationController& navigation, const std::string& name) {
        const AchievementsBar* bar = navigation.ActiveViewController()->Object().FindInTree<AchievementsBar>();
        for (const Handle<SceneObject>& badge : bar->Badges()) {
            if (badge->name == name) return *badge;
        }
        // A misspelt badge name ends the test with that name in the message, instead of going on
        // with a null reference.
        throw std::runtime_error(name + " is not on the bar");
    }

    // Set up before the constructor's body runs, which already adds components to it.
    SceneObject& canvas = SceneObject::Create("Canvas");
};

TEST_F(RecordsPagesTest, TheCardAndTheBarShowTheRecordsAsTheyStand) {
    Settings().statisticStorage.numberOfFlightsTotal = 3;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the minutes are padded to two digits and
    // the seconds dropped.
    Settings().statisticStorage.flightTimeSecondsTotal = 3725;
    Settings().achievementStorage.commander = State::VERIFIED;
    Settings().achievementStorage.pilot = State::ISSUED;
    const vdUiNavigationController& records = Show();
    EXPECT_TRUE(Shows(records, "Flights:"));
    EXPECT_TRUE(Shows(records, "3"));
    EXPECT_TRUE(Shows(records, "1h 02m"));
    EXPECT_TRUE(Shows(records, "2 of 15 earned")) << "an unlock not yet confirmed counts";
    EXPECT_EQ(records.ActiveViewController()->Object().FindInTree<AchievementsBar>()->Badges().size(), 15u);
    const CanvasImage& commander = BadgeNamed(records, "Commander").Get<CanvasImage>();
    const CanvasImage& master = BadgeNamed(records, "MasterAstronautBadge").Get<CanvasImage>();
    // Commander is earned and the other badge was left alone, so the two must not show the same
    // picture.
    EXPECT_NE(commander.sprite->texture, master.sprite->texture);
}

TEST_F(RecordsPagesTest, ALockedBadgeThatCountsLandingsSaysHowFarItHasGot) {
    // Both kinds of landing count toward this badge: 3 + 1 gives the 4 in "So far 4 of 100
    // landings".
    Settings().statisticStorage.safeLandingsTotal = 3;
    Settings().statisticStorage.goodLandingsTotal = 1;
    vdUiNavigationController& records = Show();
    BadgeNamed(records, "DistinguishedServiceMedal").Get<PointerTrigger>().Send(PointerAction::Click);
    RunSeconds(1);
    // Stops here if no page was pushed, since Shows would otherwise search the records page.
    ASSERT_EQ(records.Depth(), 2);
    EXPECT_TRUE(Shows(records, "So far 4 of 100 landings"));
    EXPECT_TRUE(Shows(records, "Distinguished Service Medal (not yet earned)"));

    records.PopViewController();
    RunSeconds(0.6);
    Settings().achievementStorage.distinguishedServiceMedal = State::VERIFIED;
    // The state changed while the records page was showing; the badge is looked up and clicked
    // again to get a page that reads the new state.
    BadgeNamed(records, "DistinguishedServiceMedal").Get<PointerTrigger>().Send(PointerAction::Click);
    RunSeconds(1);
    EXPECT_TRUE(Shows(records, "Distinguished Service Medal (earned)"));
    EXPECT_FALSE(Shows(records, "So far 4 of 100 landings")) << "an earned badge counts no more";
}

TEST_F(RecordsPagesTest, TheBadgesDotsStandInsideThePageAndAreTargetsOfAButtonsHeight) {
    vdUiNavigationController& records = Show();
    BadgeNamed(records, "Commander").Get<PointerTrigger>().Send(PointerAction::Click);
    RunSeconds(1);
    ASSERT_EQ(records.Depth(), 2);
    SceneObject& page = records.ActiveViewController()->Object();
    const Rect pageArea = AreaOf(page);
    const std::vector<vdCarouselDot*> dots = page.FindAllInTree<vdCarouselDot>();
    ASSERT_EQ(dots.size(), 15u);
    // Takes scene coordinates back into the page's own, so that dots and page area are compared in
    // the same units whatever scale lies between them.
    const float4x4 toPage = inverse(page.LocalToScene());
    for (const vdCarouselDot* dot : dots) {
        const Rect area = AreaOf(dot->Object());
        const float4x4 matrix = toPage * dot->Object().LocalToScene();
        // Two opposite corners are enough to bound a dot as long as it is not turned against the
        // page.
        const float2 low(TransformPoint(matrix, float3(area.min, 0))),
            high(TransformPoint(matrix, float3(area.max, 0)));
        EXPECT_TRUE(pageArea.Contains(low) && pageArea.Contains(high))
            << dot->pageIndex << " at " << low.x << ", " << low.y << " to " << high.x << ", " << high.y;
        // Measured after the transform, so a dot that is scaled down on its way to the page counts
        // with its smaller height.
        EXPECT_GE(high.y - low.y, Look::kTargetHeight) << dot->pageIndex;
    }
}

}  // namespace
}  // namespace qlor
