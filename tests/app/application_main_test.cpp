/*
 * Drives ApplicationMain through simulated frames: the titles, the main menu, the switches between
 * planet states, a flight and the way back. A test asks for something by writing a setting or
 * firing an action, runs frames until the switch has settled, and reads the outcome from the
 * settings, the controller, the UI and the log. Tests that are not about the titles skip them
 * first. Much of the evidence is a count of log lines, so the place where a test clears the log
 * decides what it counts.
 */
#include "app/application_main.h"

#include <gmock/gmock.h>

#include "app/manual.h"
#include "app/overlays/info_overlay.h"
#include "app/planet_states.h"
#include "app/title_sequence.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer/pointer_input.h"
#include "engine/canvas/text/canvas_text.h"
#include "engine/headset/simulated_headset.h"
#include "engine/physics/collider.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/compositor_layer.h"
#include "engine/render/renderer.h"
#include "scenes/menus/menu_pages.h"
#include "scenes/menus/menus.h"
#include "scenes/sites/landing_sites.h"
#include "sky/astronomy.h"
#include "support/application_fixture.h"
#include "support/fake_opener.h"
#include "terrain/qlor_terrain.h"
#include "ui/navigation/vd_ui_navigation_controller.h"
#include "ui/surface/ui_switcher.h"

namespace qlor {
namespace {

/// The controller alone: no vehicle.
class ApplicationTest : public ApplicationFixture {};

// The start is pinned to a window, not to one frame: after 1 + 58 = 59 frames the intro still
// waits, and after three more it runs. From there 1.2 s falls in the first card's span, and 1.2 +
// 5 = 6.2 s is past the last entry at 6 s.
TEST_F(ApplicationTest, TheTitlesWaitForSteadyFramesThenFlyInAndHandOverToTheMainMenu) {
    RunFrames(1);
    EXPECT_EQ(Settings().planetState, State::INTRO);
    EXPECT_TRUE(Renderer::Get().globalKeywords.Has("INTRO"));
    RunFrames(58);
    EXPECT_FALSE(main->IntroIsRunning());
    RunFrames(3);
    EXPECT_TRUE(main->IntroIsRunning());
    EXPECT_FALSE(titles->IsCompleted());

    RunSeconds(1.2);
    EXPECT_TRUE(titles->Cards()[0]->IsActive());
    EXPECT_FALSE(titles->Cards()[1]->IsActive());
    RunSeconds(5);
    EXPECT_TRUE(titles->IsCompleted());
    EXPECT_FALSE(main->IntroIsRunning());
    EXPECT_TRUE(ui->uiIsShowing);
    EXPECT_FALSE(Renderer::Get().globalKeywords.Has("INTRO"));
    EXPECT_FLOAT_EQ(main->opacity, 1);  // the intro's fade ended at its end value
}

/// The cards of the titles at 1, 4 and 6 s: each shows from 0.125 s before its entry to 1.5 s before the next, and the
/// title clock stands while the headset is off.
TEST_F(ApplicationTest, TheCardsShowInTheirSpansAndTheTitleClockStandsWhileTheHeadsetIsOff) {
    RunFrames(62);
    ASSERT_TRUE(main->IntroIsRunning());
    // The rows sit on both sides of each edge: the first card shows from 1 - 0.125 = 0.875 s to 4
    // - 1.5 = 2.5 s, and the second comes on at 3.875 s. They must stay in ascending order,
    // because the loop can only move the clock forward.
    const struct {
        double clock;
        bool first, second;
    } cases[] = {{0.8, false, false}, {0.95, true, false}, {2.4, true, false},
                 {2.6, false, false}, {3.8, false, false}, {3.95, false, true}};
    for (const auto& [clock, first, second] : cases) {
        while (titles->timingSource() < clock) RunFrames(1);
        EXPECT_EQ(titles->Cards()[0]->IsActive(), first) << clock;
        EXPECT_EQ(titles->Cards()[1]->IsActive(), second) << clock;
    }
    // Two frames let the change of the headset reach the clock before the reading is taken; the
    // second that follows must not move it at all.
    SimulatedHeadset::Get().SetMounted(false);
    RunFrames(2);
    const double standing = titles->timingSource();
    RunSeconds(1);
    EXPECT_EQ(titles->timingSource(), standing);
    SimulatedHeadset::Get().SetMounted(true);
    RunSeconds(0.5);
    // The clock goes on from where it stood. One that caught up with the second spent off the head
    // would read about a second more.
    EXPECT_NEAR(titles->timingSource(), standing + 0.5, 0.05);
    EXPECT_FALSE(titles->IsCompleted());
}

// A press after the skip must not skip again, hence the same count of one before and after it. The
// planet state does not move either, because the main menu stands in INTRO as the titles do.
TEST_F(ApplicationTest, ASkipStopsTheTitlesOnceAndLaterPressesDoNothing) {
    SkipTitles();
    EXPECT_TRUE(titles->IsCompleted());
    EXPECT_FALSE(titles->Object().Parent()->IsActive());
    EXPECT_EQ(log.Infos("Skipping the titles"), 1);
    SimulatedHeadset::Get().Press(Button::One);
    RunFrames(2);
    EXPECT_EQ(log.Infos("Skipping the titles"), 1);
    EXPECT_EQ(Settings().planetState, State::INTRO);
}

// The first request starts a switch at once and the later ones share one waiting place, where the
// newest replaces the older. In the second row SITE_SELECTION is entered, APPROACH_SELECTION is
// overwritten while it waits, and SETTINGS follows, so the previous state is SITE_SELECTION and
// the approach is entered zero times.
TEST_F(ApplicationTest, SwitchesRunOneAfterTheOtherAndOnlyTheLatestWaitingRequestIsEntered) {
    const struct {
        std::vector<State> requests;  // in one frame, while the first switch runs
        State entered, previous;
        int approachEntries;
    } cases[] = {
        {{State::SITE_SELECTION}, State::SITE_SELECTION, State::INTRO, 0},
        {{State::SITE_SELECTION, State::APPROACH_SELECTION, State::SETTINGS},
         State::SETTINGS,
         State::SITE_SELECTION,
         0},
        {{State::SETTINGS, State::APPROACH_SELECTION}, State::APPROACH_SELECTION, State::SETTINGS, 1},
    };
    SkipTitles();
    for (const auto& [requests, entered, previous, approachEntries] : cases) {
        Settings().planetState = State::INTRO;
        Settle();
        // Clearing after the return to INTRO has settled keeps that switch out of the row's log.
        log.Clear();
        for (State request : requests) Settings().planetState = request;
        Settle();
        EXPECT_EQ(main->CurrentPlanetDisplayState(), entered) << requests.size();
        EXPECT_EQ(main->PreviousPlanetDisplayState(), previous) << requests.size();
        EXPECT_EQ(SwitchesInto(State::APPROACH_SELECTION), approachEntries) << requests.size();
        EXPECT_FALSE(main->IsSwitching());
    }
}

TEST_F(ApplicationTest, InAFlightTheStartsAreIgnoredAndOutsideItTheExitAndRestarts) {
    SkipTitles();
    // None of these may do anything in the menu. The missing warning shows that the restart is
    // turned away before it looks for a vehicle.
    Fire(Action::EXIT_TO_MAIN_MENU);
    Fire(Action::RESTART_FLIGHT);
    Fire(Action::RESTART_QUICK_FLIGHT);
    Settle();
    EXPECT_EQ(Settings().planetState, State::INTRO);
    EXPECT_EQ(log.Warnings("no flight to restart"), 0);

    Fire(Action::START_FLIGHT);
    RunFrames(2);
    // Fired two frames into the start, while the switch still runs. A demonstration that was
    // accepted would set the player to AUTO, so USER below shows that it was ignored.
    Fire(Action::AUTOLAND_DEMO);
    Fire(Action::QUICK_FLIGHT);
    Fire(Action::START_FLIGHT);
    Settle();
    EXPECT_EQ(SwitchesInto(State::GAME), 1);
    EXPECT_EQ(Settings().settings.player, Player::USER);
    EXPECT_FALSE(main->mResetPlayer);
    // Inside the flight the restart does get through, and since this fixture has no vehicle it
    // ends in the warning that was absent before.
    Fire(Action::RESTART_FLIGHT);
    EXPECT_EQ(log.Warnings("no flight to restart"), 1);
}

TEST_F(ApplicationTest, TheManualActionHandsTheManualThatShipsWithTheGameToTheBrowser) {
    const FakeOpener opener(data.Get());
    SkipTitles();
    Fire(Action::OPEN_MANUAL);
    EXPECT_EQ(opener.Opened(), FileAddress(ManualPath()) + "\n");
    EXPECT_EQ(log.Warnings("manual"), 0);
}

TEST_F(ApplicationTest, ASecondExitDuringTheFadeDoesNotEnterTheFlightAgain) {
    SkipTitles();
    // The flight is entered from a state other than INTRO, so the state before the flight and the
    // one the home page asks for differ, and the final INTRO proves that both steps ran.
    Settings().planetState = State::SITE_SELECTION;
    Settle();
    Fire(Action::START_FLIGHT);
    Settle();
    Fire(Action::EXIT_TO_MAIN_MENU);
    RunFrames(5);
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    // The flight's end goes back to the state before it, and then the home page, shown again, asks for its own.
    EXPECT_EQ(Settings().planetState, State::INTRO);
    EXPECT_EQ(main->CurrentPlanetDisplayState(), State::INTRO);
    // The one entry is the start itself; a second would mean that the repeated exit had led back
    // into the flight.
    EXPECT_EQ(SwitchesInto(State::GAME), 1);
    EXPECT_TRUE(ui->uiIsShowing);
    EXPECT_FLOAT_EQ(main->opacity, 1);
}

// The approach page is on the stack, above the home page, when the flight starts. On the way back
// the stack must be down to the home page before the menu wakes, or the approach page would run
// its hooks again and could change the chosen time of day.
TEST_F(ApplicationTest, ThePageLeftOpenWhenTheFlightBeganIsNotWokenOnTheWayBack) {
    using TimeOfDay = QlorSettings::ApproachConfig::TimeOfDay;
    SkipTitles();
    Settle();
    vdUiNavigationController& stack = ui->mainUi->Get<vdUiNavigationController>();
    stack.PushViewController(MenuPages::ApproachPage());
    Settle();
    ASSERT_EQ(stack.Depth(), 2);
    Settings().newFlight.approach.timeOfDay = TimeOfDay::NIGHT;
    Fire(Action::START_FLIGHT);
    Settle();
    // From here on the log holds the way back only, so the page's own lines from when it was
    // opened do not count.
    log.Clear();
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    EXPECT_EQ(log.Infos("qlorApproachUi"), 0) << "the approach page's hooks do not run again";
    EXPECT_EQ(Settings().newFlight.approach.timeOfDay.Get(), TimeOfDay::NIGHT);
    EXPECT_EQ(stack.Depth(), 1);
    EXPECT_EQ(stack.ActiveViewController()->Object().name, "Home");
    EXPECT_EQ(log.Infos("MainMenu enabled"), 1);
}

TEST_F(ApplicationTest, TheAutolandDemonstrationGivesThePlayerBackWhenTheFlightIsLeft) {
    SkipTitles();
    // GUEST differs from both AUTO and USER, so handing back a fixed player instead of the one
    // found would fail.
    Settings().settings.player = Player::GUEST;
    Fire(Action::AUTOLAND_DEMO);
    Settle();
    EXPECT_EQ(Settings().settings.player, Player::AUTO);
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    EXPECT_EQ(Settings().settings.player, Player::GUEST);
    EXPECT_EQ(Settings().planetState, State::INTRO);
}

TEST_F(ApplicationTest, APauseShowsThePageThatFitsAndLeavesEndedAndReplayPausedAlone) {
    // The first four rows give the precedence of the pages: AUTO gets the plain pause page even
    // with onboarding and briefing both on, then onboarding goes before the briefing, and the
    // pause page is what remains. The last five rows show no page, whether or not the state
    // changes.
    const struct {
        SimState before;
        bool request;
        Player player;
        bool onboarding, briefing;
        SimState after;
    } cases[] = {
        {SimState::SIMULATION_RUNNING, true, Player::AUTO, true, true, SimState::SIMULATION_PAUSED},
        {SimState::SIMULATION_RUNNING, true, Player::USER, true, true, SimState::SIMULATION_PAUSED},
        {SimState::SIMULATION_RUNNING, true, Player::USER, false, true, SimState::SIMULATION_PAUSED},
        {SimState::SIMULATION_RUNNING, true, Player::USER, false, false, SimState::SIMULATION_PAUSED},
        {SimState::REPLAY_RUNNING, true, Player::USER, false, false, SimState::REPLAY_PAUSED},
        {SimState::SIMULATION_ENDED, true, Player::USER, false, false, SimState::SIMULATION_ENDED},
        {SimState::REPLAY_PAUSED, true, Player::USER, false, false, SimState::REPLAY_PAUSED},
        {SimState::SIMULATION_PAUSED, false, Player::USER, false, false, SimState::SIMULATION_RUNNING},
        {SimState::SIMULATION_ENDED, false, Player::USER, false, false, SimState::SIMULATION_ENDED},
        {SimState::REPLAY_RUNNING, false, Player::USER, false, false, SimState::REPLAY_RUNNING},
    };
    // Runs parallel to the cases by index, with a null handle where no page may show. A row added,
    // removed or moved there needs the same change here, or the loop reads the wrong entry or past
    // the end.
    const Handle<SceneObject> expectedPages[] = {ui->pauseUi,  ui->onboardingUi, ui->briefingUi, ui->pauseUi,
                                                 ui->replayUi, nullptr,          nullptr,        nullptr,
                                                 nullptr,      nullptr};
    SkipTitles();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& row = cases[i];
        // Takes away the page of the row before, which could otherwise pass for this row's.
        ui->HideMenu();
        Settings().gameState = row.before;
        Settings().settings.player = row.player;
        Settings().settings.showOnboardingAnimation = row.onboarding ? QlorSettings::ON : QlorSettings::OFF;
        main->showBriefing = row.briefing;
        main->SetPaused(row.request);
        EXPECT_EQ(Settings().gameState, row.after) << i;
        const Handle<SceneObject>& page = expectedPages[i];
        EXPECT_EQ(ui->uiIsShowing, bool(page)) << i;
        EXPECT_TRUE(!page || page->IsActive()) << i;
        // The briefing is asked for once: only showing it clears the request.
        EXPECT_EQ(main->showBriefing, row.briefing && page.Get() != ui->briefingUi.Get()) << i;
    }
    // Each call is logged, including those that leave the state as it was.
    EXPECT_EQ(log.Infos("Trying to set Paused to"), std::ssize(cases));
}

// Going straight from one view to the next tests the order: the old view must give back HIDE
// before the new one saves. Otherwise the new view would save the SHOW that the old one had set,
// and give that back at the end.
TEST_F(ApplicationTest, LeavingASettingsViewGivesBackTheGlideslopeChoiceItFound) {
    using HideShow = QlorSettings::BooleanHideShow;
    SkipTitles();
    Settings().settings.showGlideslope = HideShow::HIDE;
    Settings().planetState = State::APPROACH_SELECTION;
    Settle();
    EXPECT_EQ(Settings().settings.showGlideslope, HideShow::SHOW);
    Settings().planetState = State::WEATHER_SELECTION;  // a new object, which saves the choice again
    Settle();
    Settings().planetState = State::INTRO;
    Settle();
    EXPECT_EQ(Settings().settings.showGlideslope, HideShow::HIDE);
}

TEST_F(ApplicationTest, TheSiteMarkersShowOnlyAfterASecondOfTheSiteSelection) {
    using OffOn = QlorSettings::BooleanOffOn;
    SkipTitles();
    Settings().planetState = State::SITE_SELECTION;
    // Half a second is too short for the markers. The later check, after Settle, also fails if a
    // delayed switch-on outlives the view that asked for it.
    RunSeconds(0.5);
    Settings().planetState = State::INTRO;
    Settle();
    EXPECT_EQ(Settings().displayState.locationMarkers, OffOn::OFF);
    Settings().planetState = State::SITE_SELECTION;
    Settle();
    EXPECT_EQ(Settings().displayState.locationMarkers, OffOn::ON);
}

TEST_F(ApplicationTest, TheApproachViewEndsThirtyKilometresFromTheSiteOppositeTheAzimuth) {
    SkipTitles();
    Settings().newFlight.landingSite = QlorSettings::NewFlight::LandingSite::KSC;
    Settings().planetState = State::APPROACH_SELECTION;
    Settle();
    const ApplicationMain::SiteLocation& site = main->SelectedSiteLocation();
    const Geoid& geoid = Frame().geoid;
    // The point 20 km above the site comes first, and the 30 km are then measured in the local
    // frame at that point, where negative z is south.
    const double3 siteAbove = geoid.GeodeticToEcef(site.longitude, site.latitude, 20'000);
    // The offset is widened to double before the sum. Earth-fixed coordinates run to millions of
    // metres, where a float steps by about half a metre, too coarse beside the tolerance of 1 m.
    const double3 southOfIt = siteAbove + double3(geoid.LocalFrameRotationAt(siteAbove) * float3(0, 0, -30'000));
    EXPECT_LT(glm::distance(Frame().FixedOrigin(), southOfIt), 1.0);
}

}  // namespace
}  // namespace qlor
