/*
 * Runs the application up to the home page and works it as a player would, with clicks on its
 * buttons, then reads the texts back by the names of their objects. The fixture looks up the
 * active page through the navigation stack at each call, so the same helper reads home, and after
 * a push the page that covers it. Pushes and pops are followed by a second of simulated time
 * before the new page is read.
 */
#include "engine/canvas/text/canvas_text.h"
#include "foundation/text/translation.h"
#include "support/application_fixture.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/surface/ui_switcher.h"
#include "ui/widgets/vd_button.h"

namespace qlor {
namespace {

/// Home, past the titles, at a desk: the simulated headset is not worn.
class HomePageTest : public ApplicationFixture {
protected:
    HomePageTest() {
        SkipTitles();
        RunSeconds(1);
    }

    vdUiNavigationController& Stack() { return ui->mainUi->Get<vdUiNavigationController>(); }
    SceneObject& Shown() { return Stack().ActiveViewController()->Object(); }
    std::string Text(const std::string& name) { return Shown().Child(name).Get<CanvasText>().text; }
};

TEST_F(HomePageTest, ThePlayersCardCountsInWordsAndOpensTheRecords) {
    EXPECT_EQ(Text("Flights"), "0 flights flown");
    EXPECT_EQ(Text("Landings"), "0 safe landings");
    EXPECT_EQ(log.Infos("MainMenu enabled"), 1);

    Settings().statisticStorage.numberOfFlightsTotal = 1;
    Settings().statisticStorage.goodLandingsTotal = 1;
    // Buttons are found by their translated title, while the hint and settings texts further down
    // are found by their untranslated key.
    vdButton& card = Shown().Child(Translation::Get("HOME_PILOT_RECORD")).Get<vdButton>();
    // Enter, down and up together make one click.
    card.OnPointerEnter({});
    card.OnPointerDown({});
    card.OnPointerUp({});
    RunSeconds(1);
    EXPECT_EQ(Shown().name, "Records");

    Stack().PopViewController();
    RunSeconds(1);
    // One takes the singular, "flight" and "landing", where zero took the plural.
    EXPECT_EQ(Text("Flights"), "1 flight flown");
    EXPECT_EQ(Text("Landings"), "1 safe landing");
    EXPECT_EQ(log.Infos("MainMenu enabled"), 2) << "each showing of home is logged";

    Settings().statisticStorage.numberOfFlightsTotal = 1234;
    // No time runs between the write and this check, so the shown text has to follow the setting
    // at once. Thousands get a comma: 1234 reads "1,234".
    EXPECT_EQ(Text("Flights"), "1,234 flights flown");
}

TEST_F(HomePageTest, HintsSpeakOfTheMouseAtADesk) {
    const std::string hint = Text("HOME_HINT_DESK");
    EXPECT_THAT(hint, testing::HasSubstr("mouse"));
    EXPECT_THAT(hint, testing::Not(testing::HasSubstr("trigger")));
}

TEST_F(HomePageTest, DeskTextsNameTheKeysThatWork) {
    // C is button One, which switches the view; Down pulls the stick back, which raises the nose.
    for (const char* key : {"TEXT_ONBOARDING_CLICK_TOUCHPAD_DESK", "HELP_INTRODUCTION_TEXT_DESK"}) {
        EXPECT_THAT(Translation::Get(key), testing::HasSubstr("Press C to switch")) << key;
    }
    for (const char* key : {"TEXT_ONBOARDING_GUIDANCE_DESK", "HELP_INTRODUCTION_TEXT_DESK"}) {
        EXPECT_THAT(Translation::Get(key), testing::ContainsRegex("Down( arrow)? raises the nose")) << key;
    }

    vdButton& settings = Shown().Child(Translation::Get("HOME_SETTINGS")).Get<vdButton>();
    settings.OnPointerEnter({});
    settings.OnPointerDown({});
    settings.OnPointerUp({});
    RunSeconds(1);
    EXPECT_EQ(Text("SETTINGS_RECENTER_LINE_DESK"), Translation::Get("SETTINGS_RECENTER_LINE_DESK"))
        << "at a desk, recentring turns the view, not the menus";
}

}  // namespace
}  // namespace qlor
