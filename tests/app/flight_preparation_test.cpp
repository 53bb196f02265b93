/*
 * Checks what ApplicationMain settles before a flight and how it ends one: the site, the local
 * time, the wind and the drag chute, then the restarts and the filing of the result. The stored
 * date-time is in UTC ticks while the expectations are in the local time of the site, so the
 * helpers convert through the time zone of the selected site. Some tests call the controller's
 * methods directly, others go through actions and let the switches settle. Where random draws
 * matter, the shared generator is seeded or copied.
 */
#include <gmock/gmock.h>

#include "app/application_main.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"
#include "flight/orbiter_behaviour.h"
#include "flight/sites/landing_site.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "support/application_fixture.h"

namespace qlor {
namespace {

using Site = QlorSettings::NewFlight::LandingSite;
using TimeOfDay = QlorSettings::ApproachConfig::TimeOfDay;
using WindSpeed = QlorSettings::WindSpeed;
using WindDirection = QlorSettings::WindDirection;
using ChuteMode = AutoPilotConfiguration::CHUTE_AUTO_MODE;

/// The controller with the vehicle, as the game starts: the flight root hidden, the game paused.
class PreparationTest : public ApplicationFixture {
protected:
    // Asks the fixture for the vehicle, and runs one frame so that the objects have started before
    // a test body begins.
    PreparationTest() : ApplicationFixture(true) { RunFrames(1); }

    OrbiterBehaviour& Orbiter() const { return *main->orbiter; }
    LandingSite& SelectedSite() const { return main->selectedLandingSite(); }
    // The answer depends on the site selected at the moment of the call, so the landing site must
    // be set first.
    DateTime Local(std::int64_t utc) const { return TimeZone(SelectedSite().timezoneName).ToLocal(DateTime(utc)); }
    /// Chooses a time of day for a stored local date-time at a site, and gives the new local date-time.
    DateTime Choose(Site site, DateTime local, TimeOfDay timeOfDay) {
        // The site goes first, because its time zone is what turns the local time into the stored
        // UTC. The handler is then called directly, and the result is read back through the same
        // zone.
        Settings().newFlight.landingSite = site;
        Settings().newFlight.dateTime = TimeZone(SelectedSite().timezoneName).ToUtc(local).Ticks();
        main->OnTimeOfDayChanged(timeOfDay);
        return Local(Settings().newFlight.dateTime);
    }
    // Counts the lines that name ApplicationMain, since the same word may be logged for other
    // objects.
    int ControllerResets() const {
        const auto lines = log.Lines(LogLevel::INFO, "Reinitializing");
        return static_cast<int>(std::ranges::count_if(
            lines, [](const std::string& line) { return line.find("ApplicationMain") != std::string::npos; }));
    }
    // Clears the log last, so that later counts begin inside the flight.
    void EnterFlight() {
        SkipTitles();
        Settings().settings.player = Player::AUTO;
        Fire(Action::START_FLIGHT);
        Settle();
        log.Clear();
    }
};

// A flight counts as the first while no flight is on record. Twelve seeds show that the outcome
// does not hang on the draw; only the hour may vary, from 10 to 15. With one flight on record the
// same call gives a random flight.
TEST_F(PreparationTest, AFirstQuickFlightIsAtKennedyOnRunway33ByDayAndNotRandom) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random::Shared() = Random(seed);
        // A site other than the expected one, so that KSC afterwards must have been written by the
        // call.
        Settings().newFlight.landingSite = Site::WSSH;
        main->RandomizeFlight();
        EXPECT_EQ(Settings().newFlight.landingSite, Site::KSC) << seed;
        EXPECT_EQ(Settings().newFlight.runwayKSC, QlorSettings::NewFlight::KscRunway::KSC33) << seed;
        EXPECT_EQ(Settings().newFlight.approach.timeOfDay, TimeOfDay::DAY) << seed;
        EXPECT_EQ(Settings().newFlight.isRandomFlight, QlorSettings::OFF) << seed;
        const int hour = Local(Settings().newFlight.dateTime).Civil().hour;
        EXPECT_TRUE(hour >= 10 && hour <= 15) << seed << " " << hour;
    }
    Settings().statisticStorage.numberOfFlightsTotal = 1;
    main->RandomizeFlight();
    EXPECT_EQ(Settings().newFlight.isRandomFlight, QlorSettings::ON);
}

TEST_F(PreparationTest, DayIsBetweenTenAndSixteenLocalKeepingTheStoredMinutes) {
    // The stored times include both ends of a day and two days on which the clocks change in the
    // United States, 5 November 2023 and 10 March 2024.
    const DateTime stored[] = {
        {2024, 1, 15, 0, 7, 30}, {2024, 6, 30, 23, 59, 59}, {2023, 11, 5, 9, 41, 0}, {2024, 3, 10, 4, 20, 0}};
    for (Site site : {Site::EAFB, Site::KSC, Site::WSSH}) {
        for (const DateTime& local : stored) {
            const DateTime chosen = Choose(site, local, TimeOfDay::DAY);
            // The remainder by an hour drops the hour and keeps minutes and seconds: 09:41:00
            // gives 10:41:00 as the earliest and, five hours on, 15:41:00 as the latest. Even
            // 23:59:59 ends at 15:59:59 at most, still before 16.
            const DateTime earliest = local.Date().AddHours(10).AddTicks(local.TicksOfDay() % kTicksPerHour);
            EXPECT_EQ(chosen.Date(), local.Date()) << local.ToString();
            EXPECT_GE(chosen, earliest) << local.ToString();
            EXPECT_LE(chosen, earliest.AddHours(5)) << local.ToString();
            EXPECT_LT(chosen.TicksOfDay(), 16 * kTicksPerHour) << local.ToString();
        }
    }
}

TEST_F(PreparationTest, DawnAndDuskStayOnTheChosenLocalDayAtEverySite) {
    // Starting at 23:00 the dawn lies behind the stored time, and at 02:00 both instants lie
    // ahead; either way the answer must belong to the stored local day, also when the clocks
    // change on it.
    const DateTime stored[] = {
        {2024, 1, 15, 13, 7, 30}, {2024, 6, 21, 2, 0, 0}, {2024, 3, 10, 23, 0, 0}, {2024, 11, 3, 12, 0, 0}};
    for (Site site : {Site::EAFB, Site::KSC, Site::WSSH}) {
        for (const DateTime& local : stored) {
            const DateTime dawn = Choose(site, local, TimeOfDay::DAWN);
            EXPECT_EQ(dawn.Date(), local.Date()) << static_cast<int>(site) << " " << local.ToString();
            EXPECT_TRUE(dawn.Civil().hour >= 4 && dawn.Civil().hour <= 9) << dawn.ToString();
            // Starts again from the stored time, not from the dawn just found, because Choose
            // writes the date-time anew.
            const DateTime dusk = Choose(site, local, TimeOfDay::DUSK);
            EXPECT_EQ(dusk.Date(), local.Date()) << static_cast<int>(site) << " " << local.ToString();
            EXPECT_TRUE(dusk.Civil().hour >= 14 && dusk.Civil().hour <= 21) << dusk.ToString();
            EXPECT_LT(dawn, dusk);
        }
    }
}

/// The sun is seen from the site itself, so the choice does not depend on where the floating origin is: at the site
/// for a flight, or far away in the menus.
TEST_F(PreparationTest, DawnAndDuskDoNotDependOnTheFloatingOrigin) {
    const DateTime local(2024, 3, 10, 9, 0, 0);
    for (Site site : {Site::EAFB, Site::KSC}) {
        for (TimeOfDay timeOfDay : {TimeOfDay::DAWN, TimeOfDay::DUSK}) {
            Settings().newFlight.landingSite = site;
            Frame().SetFixedOrigin(SelectedSite().Object().Get<FixedPositionNode>().FixedPosition());
            // The same seed before both choices makes any draw equal, which leaves the origin as
            // the one difference.
            Random::Shared() = Random(7);
            const DateTime atTheSite = Choose(site, local, timeOfDay);
            Frame().SetFixedOrigin(GeodeticPosition{.latitude = 0, .longitude = 0, .altitude = 0}.fixedPosition());
            Random::Shared() = Random(7);
            EXPECT_EQ(Choose(site, local, timeOfDay), atTheSite) << Format("{0} {1}", site, timeOfDay);
        }
    }
}

TEST_F(PreparationTest, AFlightIsLitByTheAirAtItsSiteAndTime) {
    const struct {
        TimeOfDay timeOfDay;
        float lowestBlue, highestBlue;
    } times[] = {{TimeOfDay::DAY, 0.5f, 1}, {TimeOfDay::NIGHT, 0, 1e-3f}};
    for (const auto& [timeOfDay, lowestBlue, highestBlue] : times) {
        // Set before the flight is entered, as the preparation reads it on the way in.
        Settings().newFlight.approach.timeOfDay = timeOfDay;
        EnterFlight();
        RunSeconds(2);  // The sky turns to a new date within about a second.
        const PropertyBlock& globals = Renderer::Get().globals;
        // The blue part tells day from night: at least 0.5 by day and at most 0.001 by night.
        const float4 sunlight = globals.GetVector("_SunlightColor");
        EXPECT_GE(sunlight.z, lowestBlue) << Format("{0}", timeOfDay);
        EXPECT_LE(sunlight.z, highestBlue) << Format("{0}", timeOfDay);
        // The flight deck's light from its right, left, top and front.
        for (int k = 0; k < 4; ++k) {
            const float4 ambient = globals.GetVector("_DirectionalAmbientColors", k);
            // A NaN or an infinity would spread through everything that the ambient light is
            // multiplied into.
            EXPECT_TRUE(std::isfinite(ambient.x) && std::isfinite(ambient.z)) << k;
            EXPECT_EQ(ambient.w, 1) << k;
        }
        // The flight must be left before the next round, since a start is ignored while one is
        // running.
        Fire(Action::EXIT_TO_MAIN_MENU);
        Settle();
    }
}

/// Where the sun neither rises nor sets the searches end after a day: a dawn in a polar night is the day's last dark
/// minute, a dusk in a polar day the last light minute a day after noon, and with no instant found the date-time stays.
TEST_F(PreparationTest, TheTwilightSearchesEndWithinADayWhereTheSunNeverCrosses) {
    const DateTime december(2024, 12, 21, 9, 30, 0), june(2024, 6, 21, 9, 30, 0);
    const struct {
        DateTime local;
        TimeOfDay timeOfDay;
        DateTime chosen;
    } cases[] = {
        {december, TimeOfDay::DUSK, december},
        {december, TimeOfDay::DAWN, december.Date().AddHours(23).AddMinutes(59)},
        {june, TimeOfDay::DAWN, june},
        {june, TimeOfDay::DUSK, june.Date().AddDays(1).AddHours(11).AddMinutes(59)},
    };
    Settings().newFlight.landingSite = Site::KSC;
    // Moves the site far enough north for both cases. At 82 degrees the December sun climbs to
    // about 90 - 82 - 23.4 = -15.4 degrees at noon, and the June sun sinks no lower than about
    // 15.4 degrees.
    SelectedSite().Object().Get<FixedPositionNode>().initialPosition->latitude = 82;
    for (const auto& [local, timeOfDay, chosen] : cases) {
        EXPECT_EQ(Choose(Site::KSC, local, timeOfDay), chosen) << local.ToString() << " " << Format("{0}", timeOfDay);
    }
    // Two rows find no instant, the December dusk and the June dawn, and these are the ones that
    // expect their own input back.
    EXPECT_EQ(log.Infos("the date-time stays"), 2);
}

TEST_F(PreparationTest, TheWindFollowsItsStrengthTableAndTheRunwayInTheSitesOwnFrame) {
    // Each pair is the lowest and highest value allowed, both included. The chute is deployed late
    // in the moderate and severe rows whose wind has a part across the runway; straight along the
    // runway, or in a light or calm wind, it stays nominal.
    const struct {
        WindSpeed speed;
        WindDirection from;
        float speedKt[2], gustKt[2], turbulence[2];
        ChuteMode chute;
    } cases[] = {
        {WindSpeed::CALM, WindDirection::E, {1, 2}, {0, 0.1f}, {0, 0}, ChuteMode::NOMINAL_DEPLOY},
        {WindSpeed::LIGHT, WindDirection::NE, {2, 5}, {1, 2}, {0.1f, 0.2f}, ChuteMode::NOMINAL_DEPLOY},
        {WindSpeed::MODERATE, WindDirection::S, {5, 10}, {2, 5}, {0.2f, 0.4f}, ChuteMode::NOMINAL_DEPLOY},
        {WindSpeed::MODERATE, WindDirection::W, {5, 10}, {2, 5}, {0.2f, 0.4f}, ChuteMode::LATE_DEPLOY},
        {WindSpeed::SEVERE, WindDirection::N, {20, 20}, {10, 10}, {1, 1}, ChuteMode::NOMINAL_DEPLOY},
        {WindSpeed::SEVERE, WindDirection::SE, {20, 20}, {10, 10}, {1, 1}, ChuteMode::LATE_DEPLOY},
    };
    // The two directions of a runway differ by 180 degrees, as 238.24 and 58.24 do.
    const struct {
        Site site;
        int runway;
        float heading;  // degrees true
    } runways[] = {{Site::EAFB, 0, 238.24f}, {Site::EAFB, 1, 58.24f}, {Site::KSC, 0, 330.02f},
                   {Site::KSC, 1, 150.02f},  {Site::WSSH, 0, 0},      {Site::WSSH, 1, 180}};
    for (const auto& [site, runway, heading] : runways) {
        for (const auto& row : cases) {
            // As from the main menu: the floating origin far from the site.
            Frame().SetFixedOrigin(GeodeticPosition{.latitude = 0, .longitude = 0, .altitude = 0}.fixedPosition());
            Settings().newFlight.landingSite = site;
            // All three runway settings get the index, so the one that belongs to the chosen site
            // is right whichever site it is.
            Settings().newFlight.runwayEAFB = static_cast<QlorSettings::NewFlight::EafbRunway>(runway);
            Settings().newFlight.runwayKSC = static_cast<QlorSettings::NewFlight::KscRunway>(runway);
            Settings().newFlight.runwayWSSH = static_cast<QlorSettings::NewFlight::WsshRunway>(runway);
            Settings().newFlight.approach.wind.speed = row.speed;
            Settings().newFlight.approach.wind.direction = row.from;
            // A copy of the generator draws the jitter ahead without advancing the shared one.
            // This holds as long as the jitter is the first draw in PrepareFlight, with the same
            // range.
            Random ahead = Random::Shared();
            const float jitter = ahead.Range(-22.5f, 22.5f);
            main->PrepareFlight();
            const WindParameters& wind = Orbiter().Wind;
            // The direction is relative to the runway, in steps of 45 degrees. On a heading of
            // 150.02 a direction of value 2 gives 150.02 + 180 + 90 = 420.02, the same as 60.02,
            // before the jitter.
            const float expected = heading + 180 + jitter + 45 * static_cast<float>(row.from);
            // The remainder brings the difference into -180 to 180, so 420.02 against 60.02 counts
            // as zero.
            EXPECT_NEAR(std::remainder(wind.Direction - expected, 360.0f), 0, 0.01f)
                << heading << " " << Format("{0}", row.from);
            EXPECT_TRUE(wind.Speed >= row.speedKt[0] && wind.Speed <= row.speedKt[1]) << wind.Speed;
            EXPECT_TRUE(wind.Gust >= row.gustKt[0] && wind.Gust <= row.gustKt[1]) << wind.Gust;
            EXPECT_TRUE(wind.Turbulence >= row.turbulence[0] && wind.Turbulence <= row.turbulence[1])
                << wind.Turbulence;
            EXPECT_EQ(Orbiter().autopilot.DeployChute, row.chute) << Format("{0} {1}", row.speed, row.from);
        }
    }
}

TEST_F(PreparationTest, ARestartDuringARestartIsIgnoredAndOneLeftDuringItsFadeIsDropped) {
    EnterFlight();
    main->RestartFlight(false);
    // Ten frames put the second request inside the fade of the first.
    RunFrames(10);
    main->RestartFlight(false);
    Settle();
    EXPECT_EQ(ControllerResets(), 1);
    // Once the first restart is over a new one is accepted again, so the block does not outlast
    // it.
    main->RestartFlight(false);
    Settle();
    EXPECT_EQ(ControllerResets(), 2);

    log.Clear();
    main->RestartFlight(false);
    RunFrames(10);
    // Leaving takes over from the pending restart. If that still went through, there would be a
    // second reset, and the simulation could run on behind the menu.
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    EXPECT_EQ(ControllerResets(), 1);  // the one of leaving the flight
    EXPECT_FALSE(gameScene->IsActive());
    EXPECT_NE(Settings().gameState, SimState::SIMULATION_RUNNING);
    EXPECT_NE(Settings().planetState, State::GAME);
}

TEST_F(PreparationTest, ALandingIsFiledOnceWhenScoredAndALeftFlightOnceAsABailout) {
    EnterFlight();
    // Has the score shown without delay; three frames are enough for it to be filed.
    Orbiter().showScoreIn(0, false);
    RunFrames(3);
    EXPECT_EQ(log.Infos("Landing filed"), 1);
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    // Leaving a flight that is already scored adds nothing to the one filing.
    EXPECT_EQ(log.Infos("Landing filed"), 1);
    EXPECT_EQ(Orbiter().ScoresFiled(), 1);

    Fire(Action::START_FLIGHT);
    Settle();
    log.Clear();
    // This flight has no score yet, so leaving it files the bailout. The exit fired later, from
    // the menu, finds no flight and must not file it again.
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    EXPECT_EQ(log.Infos("Landing filed"), 1);
    EXPECT_EQ(log.Infos("BAILOUT"), 1);
    Fire(Action::EXIT_TO_MAIN_MENU);
    Settle();
    EXPECT_EQ(log.Infos("Landing filed"), 1);
}

}  // namespace
}  // namespace qlor
