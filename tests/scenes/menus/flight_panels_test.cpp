#include "scenes/menus/flight_panels.h"

#include "app/pages/onboarding_animation.h"
#include "app/pages/pause_menu.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text/canvas_text.h"
#include "flight/score/score_views.h"
#include "foundation/text/translation.h"
#include "support/settings_test.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/widgets/vd_button.h"
#include "ui/widgets/vd_toggle_group.h"
#include "ui/widgets/vd_ui_style.h"

namespace qlor {
namespace {

/// A styled canvas with the settings, under which each test builds one flight panel.
class FlightPanelTest : public SettingsTest {
protected:
    FlightPanelTest() {
        canvas.Add<CanvasRect>(CanvasRectSettings::Fixed({1024, 800}));
        canvas.Add<Canvas>();
        canvas.Add<vdUiStyle>();
    }

    SceneObject& Panel() { return canvas.AddChild("Panel").Add<CanvasRect>().Object(); }

    template <class T>
    T& Find(SceneObject& root) {
        T* found = root.FindInTree<T>(Hidden::INCLUDE);
        if (!found) throw std::runtime_error("not built");
        return *found;
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
};

class OnboardingTest : public FlightPanelTest {
protected:
    OnboardingAnimation& Build() {
        SceneObject& panel = Panel();
        BuildOnboardingPanel(panel);
        RunFrames(2);
        return Find<OnboardingAnimation>(panel);
    }
    static std::string Caption(const std::string& step) {
        return Translation::Get(OnboardingAnimation::CaptionKey(step, false));
    }
    static std::string Text(const SceneObject& root, const std::string& name) {
        return root.Child(name).Get<CanvasText>().text;
    }
};

TEST_F(OnboardingTest, PlaysItsDemonstrationsInOrderAndThenOffersToFly) {
    OnboardingAnimation& tutorial = Build();
    SceneObject& page = tutorial.Object();
    const SceneObject& hud = page.Child("View").Child("HUD");
    const SceneObject& orbiter = page.Child("View").Child("Orbiter");
    const CanvasText& caption = page.Child("Caption").Get<CanvasText>();
    EXPECT_EQ(caption.text, Caption("PRESS_TRIGGER")) << "worded for the desk, as there is no headset";
    EXPECT_FALSE(hud.IsActive());
    EXPECT_FALSE(orbiter.IsActive());
    EXPECT_FLOAT_EQ(tutorial.pitch, OnboardingAnimation::kRestingPitch);

    // The first pass waits a second, then the trigger and the controller take 3.5 s.
    RunSeconds(4.6);
    EXPECT_EQ(caption.text, Caption("GUIDANCE"));
    EXPECT_TRUE(hud.IsActive());
    RunSeconds(1.5);
    EXPECT_LT(tutorial.guidance.x, -250) << "the cue leads the first roll to the left";
    RunSeconds(1.5);
    EXPECT_LT(tutorial.roll, -10);

    RunSeconds(10);
    EXPECT_EQ(caption.text, Caption("CLICK_TOUCHPAD"));
    RunSeconds(1);
    EXPECT_TRUE(orbiter.IsActive()) << "the first click shows the orbiter";
    EXPECT_FALSE(hud.IsActive());

    EXPECT_EQ(tutorial.passes(), 0);
    RunSeconds(14.4);
    EXPECT_EQ(tutorial.passes(), 1);
    const std::string roger = Translation::Get("TEXT_ONBOARDING_SKIP_BUTTON_ROGER");
    EXPECT_EQ(Find<vdButton>(page).title(), roger);
    EXPECT_EQ(caption.text, Caption("PRESS_TRIGGER")) << "the next pass has begun";
}

/// Shown again in the middle of a pass, the tutorial lets that pass end and then runs one flow only. A pass lasts
/// about 30 s, the first one a second more.
TEST_F(OnboardingTest, ANewFlowEndsTheOldOne) {
    OnboardingAnimation& tutorial = Build();
    RunSeconds(5);
    tutorial.Object().SetActive(false);
    RunSeconds(1);
    tutorial.Object().SetActive(true);
    EXPECT_EQ(tutorial.flows(), 2);
    RunSeconds(27);
    EXPECT_EQ(tutorial.passes(), 1) << "the interrupted pass runs to its end";
    // The new flow's first pass ends at about 37 s and its second at 67 s; a surviving old flow would have ended
    // another pass at about 61 s.
    RunSeconds(31);
    EXPECT_EQ(tutorial.passes(), 2);
}

TEST_F(FlightPanelTest, ThePauseLocksTheSwitchesThatAFailureTakesAway) {
    using Failure = QlorSettings::InstrumentFailure;
    const struct {
        Failure failure;
        bool corridorLocked, hudLocked;
    } cases[] = {{Failure::OFF, false, false}, {Failure::GUIDANCE, true, false}, {Failure::HUD, true, true}};
    SceneObject& panel = Panel();
    BuildPausePanel(panel);
    for (const auto& [failure, corridorLocked, hudLocked] : cases) {
        Settings().newFlight.approach.failures.instrumentFailure = failure;
        panel.SetActive(false);
        panel.SetActive(true);
        RunFrames(2);
        PauseMenu& page = Find<PauseMenu>(panel);
        const SceneObject& root = page.Object();
        EXPECT_EQ(root.Child("SETTINGS_SHOWGLIDESLOPE").Get<vdToggleGroup>().isDisabled(), corridorLocked);
        EXPECT_EQ(root.Child("SETTINGS_SHOWEXTERNALHUD").Get<vdToggleGroup>().isDisabled(), hudLocked);
    }
}

TEST_F(FlightPanelTest, OnceScoredThePauseOffersTheDebriefingInsteadOfTheFlight) {
    SceneObject& panel = Panel();
    BuildPausePanel(panel);
    for (const bool scored : {false, true}) {
        ScoreSheet::score() = scored ? std::make_shared<Score>() : nullptr;
        panel.SetActive(false);
        panel.SetActive(true);
        RunFrames(2);
        const SceneObject& root = Find<PauseMenu>(panel).Object();
        EXPECT_EQ(root.Child(Translation::Get("ENUM_GLOBALACTIONS_RESUME_GAME")).IsActive(), !scored);
        EXPECT_EQ(root.Child(Translation::Get("PAUSE_DEBRIEFING")).IsActive(), scored);
    }
    ScoreSheet::score() = nullptr;
}

TEST_F(FlightPanelTest, TheAutopilotsFlightIsTitledUntilAPilotFliesAgain) {
    using Player = QlorSettings::Player;
    const struct {
        Player player;
        bool scored;
        const char* title;
    } cases[] = {{Player::AUTO, false, "TEXT_AUTOLAND_TITLE"},
                 {Player::AUTO, true, "TEXT_AUTOLAND_ENDED_TITLE"},
                 {Player::USER, false, "PAUSE_TITLE"}};
    SceneObject& panel = Panel();
    BuildPausePanel(panel);
    for (const auto& [player, scored, title] : cases) {
        Settings().settings.player = player;
        ScoreSheet::score() = scored ? std::make_shared<Score>() : nullptr;
        panel.SetActive(false);
        panel.SetActive(true);
        RunSeconds(0.6);  // the title fades in with the first page
        EXPECT_EQ(Find<PauseMenu>(panel).Object().Get<vdUiViewController>().title, title);
        EXPECT_EQ(panel.Get<vdUiNavigationController>().titleText->text, Translation::Get(title));
    }
    ScoreSheet::score() = nullptr;
}

TEST_F(FlightPanelTest, TheDebriefingOffersAnotherQuickFlightAfterOneAndItsButtonsFillTheRow) {
    SceneObject& panel = Panel();
    BuildDebriefingPanel(panel);
    for (const bool random : {false, true, false}) {
        Settings().newFlight.isRandomFlight = random ? QlorSettings::ON : QlorSettings::OFF;
        panel.SetActive(false);
        panel.SetActive(true);
        RunFrames(2);
        const SceneObject& page = *Find<ScoreSheet>(panel).Object().Parent();
        const SceneObject& another = page.Child(Translation::Get("ENUM_GLOBALACTIONS_RESTART_QUICK_FLIGHT"));
        EXPECT_EQ(another.IsActive(), random);
        // The first button starts at the row's left edge and the last ends at its right, whichever are shown.
        const SceneObject& first = page.Child(Translation::Get("ENUM_GLOBALACTIONS_ENTER_REPLAY"));
        const SceneObject& last = page.Child(Translation::Get("ENUM_GLOBALACTIONS_EXIT_TO_MAIN_MENU"));
        EXPECT_FLOAT_EQ(first.Get<CanvasRect>().offsetMin.x, 0);
        EXPECT_FLOAT_EQ(last.Get<CanvasRect>().offsetMax.x, 900);
        const float width = first.Get<CanvasRect>().offsetMax.x;
        EXPECT_FLOAT_EQ(width, (900 - (random ? 4 : 3) * Look::kSpacing) / (random ? 5 : 4));
    }
}

}  // namespace
}  // namespace qlor
