/*
 * Checks what filing a landing leaves behind: run counters, totals, score lists, leaderboard
 * writes and achievement requests. File() passes one score to Settings().FileLanding() and then
 * has the scripted service answer, so the local mirrors are current when a test reads them.
 * Settings, statistics and the plugged service are reached through global accessors, so the
 * choices made for one landing stay in force for the next until they are changed. The service's
 * writes and unlocks lists grow as well, and tests clear them before the step they measure.
 */
#include <set>
#include <string>
#include <vector>

#include "flight/control/barrel_roll_state_machine.h"
#include "flight/score/score.h"
#include "platform/platform_service_plug.h"
#include "platform/scripted_platform_service.h"
#include "support/settings_test.h"

namespace qlor {
namespace {

using Grade = Score::Grade;
using Plug = PlatformServicePlug;
using Board = Plug::Leaderboard;
using Badge = Plug::Achievement;
using State = QlorSettings::AchievementState;
using Approach = QlorSettings::ApproachConfig::Approach;

using ScriptedService = ScriptedPlatformService;

class LandingRecordsTest : public SettingsTest {
protected:
    // The service member is built before this body runs, so the plug receives a live object. A
    // turn angle of 0 makes landings count as final approaches until a test sets another angle.
    LandingRecordsTest() {
        Plug::Service() = service;
        Settings().settings.player = QlorSettings::Player::USER;
        Settings().newFlight.approach.hacTurnAngle = 0;
        ReadAllRecords();  // a first start resets each guarded value once, with a warning
        log.Clear();
    }

    /// Files a new landing of that grade and score, and lets the service answer.
    void File(Grade grade, int points = 1000, int seconds = 100) {
        Score score;
        score.Grading = grade;
        score.NumericalScore = points;
        score.flightTimeSeconds = seconds;
        Settings().FileLanding(score);
        EXPECT_TRUE(score.scoreHasBeenFiled);
        // Until the service answers, a committed value has not reached the local best, and later
        // commits are compared with that best. Without this call a test would read stale mirrors.
        service->AnswerAll();
    }

    QlorSettings::Statistics& Stats() const { return Settings().statisticStorage; }

    // The runs in the order safe, good, perfect. A better grade also extends the weaker runs: a
    // perfect landing after two good ones gives 3, 3, 1.
    std::vector<int> Runs() const {
        return {Stats().consecutiveSafeLandingsCount, Stats().consecutiveGoodLandingsCount,
                Stats().consecutivePerfectLandingsCount};
    }

    void ReadAllRecords() {
        Settings().ForEachProperty([](const std::string&, SettingsProperty& property) { property.GetValue(); });
    }

    std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
};

TEST_F(LandingRecordsTest, CountsGradesRunsAndFlightsAndCommitsTheRuns) {
    File(Grade::GOOD_LANDING, 900, 120);
    File(Grade::GOOD_LANDING, 950, 130);
    service->writes.clear();
    File(Grade::PERFECT_LANDING, 1100, 140);
    EXPECT_EQ(Runs(), (std::vector{3, 3, 1}));
    // The order of the writes is compared too: the three runs first, then the score. The average
    // is absent because the list holds only three scores so far.
    EXPECT_EQ(service->writes, (std::vector<std::string>{
                                   "LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS=3", "LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS=3",
                                   "LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS=1", "LEADERBOARD_FINAL_APPROACH=1100"}));
    EXPECT_EQ(Stats().numberOfFlightsTotal, 3);
    EXPECT_EQ(Stats().flightTimeSecondsTotal, 390);
    EXPECT_EQ(Stats().goodLandingsTotal, 2);
    EXPECT_EQ(Stats().perfectLandingsTotal, 1);
    EXPECT_EQ(Stats().lastLandingGrade, static_cast<int>(Grade::PERFECT_LANDING));
    EXPECT_EQ(Stats().bestScoreFinal, 1100);
    // The list starts with a comma because the first score was appended to an empty list, which
    // leaves an empty first item.
    EXPECT_EQ(Stats().averageScoreFinal.Get(), ",900,950,1100");
    EXPECT_EQ(Settings().leaderboardStorage.consecutiveSafeLandings, 3) << "the local best follows the service";

    service->writes.clear();
    File(Grade::HARD_LANDING, 300);
    EXPECT_EQ(Runs(), (std::vector{0, 0, 0}));
    EXPECT_EQ(Stats().hardLandingsTotal, 1);
    EXPECT_EQ(service->writes, std::vector<std::string>{}) << "300 is below the board's best of 1100";
    // The request is logged even though nothing is sent, so this shows that the commit was tried
    // and then held back by the comparison with the best.
    EXPECT_EQ(log.Infos("Leaderboard: SET LEADERBOARD_FINAL_APPROACH = 300"), 1);
    const struct {
        Grade grade;
        GuardedSetting<int> QlorSettings::Statistics::*total;
    } others[] = {{Grade::CRASH, &QlorSettings::Statistics::crashesTotal},
                  {Grade::CRASH_LANDING, &QlorSettings::Statistics::crashLandingsTotal},
                  {Grade::BAILOUT, &QlorSettings::Statistics::bailoutsTotal}};
    for (const auto& [grade, total] : others) {
        File(grade, 0);
        EXPECT_EQ(Stats().*total, 1);
    }
    EXPECT_EQ(Stats().numberOfFlightsTotal, 7);
}

TEST_F(LandingRecordsTest, FilesOnceAndOnlyForTheUser) {
    Score score;
    score.Grading = Grade::SAFE_LANDING;
    Settings().FileLanding(score);
    Settings().FileLanding(score);
    EXPECT_EQ(Stats().numberOfFlightsTotal, 1);
    for (const auto player : {QlorSettings::Player::GUEST, QlorSettings::Player::AUTO}) {
        Settings().settings.player = player;
        Score other;
        other.Grading = Grade::PERFECT_LANDING;
        Settings().FileLanding(other);
        // The flag is set although nothing is counted. That is why switching the player back to
        // USER before the second call does not bring the score in afterwards.
        EXPECT_TRUE(other.scoreHasBeenFiled);
        Settings().settings.player = QlorSettings::Player::USER;
        Settings().FileLanding(other);
    }
    EXPECT_EQ(Stats().numberOfFlightsTotal, 1);
    EXPECT_EQ(Stats().perfectLandingsTotal, 0);
}

TEST_F(LandingRecordsTest, TellsFinalFromFullApproachesByTheTurnAngle) {
    // Only an angle of exactly 0 is a final approach; 0.001 and -5 both count as full. The scores
    // are 500, 500 (the cast cuts 0.001 to 0) and 495, so the full list gets 500 and 495.
    for (float angle : {0.0f, 0.001f, -5.0f}) {
        Settings().newFlight.approach.hacTurnAngle = angle;
        File(Grade::SAFE_LANDING, 500 + static_cast<int>(angle));
    }
    EXPECT_EQ(Stats().lastScoreFinal, 500);
    EXPECT_EQ(Stats().lastScoreFull, 495);
    EXPECT_EQ(Stats().bestScoreFull, 500);
    EXPECT_EQ(Stats().averageScoreFull.Get(), ",500,495");
}

TEST_F(LandingRecordsTest, CommitsTheAverageFromTheTwentyFifthScore) {
    for (int i = 1; i <= 26; ++i) {
        log.Clear();
        File(Grade::SAFE_LANDING, 1000 + i);
        EXPECT_EQ(log.Infos("SET LEADERBOARD_AVERAGE_FINAL_APPROACH"), i >= 25 ? 1 : 0) << i;
    }
    // The mean of 1001 to 1025 is 1013. The 26th score raises it to 1013.5, which still gives 1013
    // as an integer.
    EXPECT_EQ(Settings().leaderboardStorage.averageFinalApproach, 1013);
    int count = 0;
    QlorSettings::GetAverage(Stats().averageScoreFinal.Get(), count);
    EXPECT_EQ(count, 26) << "the 26th filing removes only the empty item";
    File(Grade::SAFE_LANDING, 2000);
    QlorSettings::GetAverage(Stats().averageScoreFinal.Get(), count);
    // The list held 26 numbers, so two of them go, 1001 and 1002, before 2000 is added: 24 + 1 =
    // 25.
    EXPECT_EQ(count, 25);
    EXPECT_TRUE(Stats().averageScoreFinal.Get().starts_with("1003,"));
}

TEST(AddAverage, TrimsTheFrontToTheWindow) {
    std::string full;
    for (int i = 1; i <= 25; ++i) full += (i > 1 ? "," : "") + std::to_string(i);
    // The count of numbers decides how many items go, and the front of the list decides which. A
    // list with 25 numbers loses one item: in the plain list that is the 1, in the list led by x
    // it is the x, so there 26 numbers remain. The last case has a single number, so nothing is
    // cut and its empty item stays.
    const struct {
        std::string list;
        int value;
        std::string result;
    } cases[] = {{"", 5, ",5"},
                 {",5", 6, ",5,6"},
                 {full, 26, full.substr(full.find(',') + 1) + ",26"},
                 {"x," + full, 26, full + ",26"},  // the trim takes the text item, whatever it holds
                 {"a,,3", 4, "a,,3,4"}};
    for (const auto& [list, value, result] : cases) EXPECT_EQ(QlorSettings::AddAverage(list, value), result) << list;
}

TEST_F(LandingRecordsTest, AsksForTheAchievementsThatALandingEarns) {
    auto& approach = Settings().newFlight.approach;
    approach.approach = Approach::OVERHEAD;
    approach.wind.direction = QlorSettings::WindDirection::W;
    approach.wind.speed = QlorSettings::WindSpeed::SEVERE;
    File(Grade::CRASH);
    EXPECT_EQ(service->unlocks, std::vector<std::string>{}) << "a crash earns nothing";

    File(Grade::SAFE_LANDING);
    EXPECT_EQ(service->unlocks,
              (std::vector<std::string>{"ACHIEVEMENT_ASTRONAUT_CANDIDATE", "ACHIEVEMENT_SPACE_FLIGHT_MEDAL",
                                        "ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL"}));
    service->unlocks.clear();
    approach.wind.direction = QlorSettings::WindDirection::N;
    File(Grade::PERFECT_LANDING);
    File(Grade::PERFECT_LANDING);
    // The safe landing above makes the first perfect one the second safe landing in a row, so it
    // asks for seven: candidate, space flight medal, astronaut badge, pilot, silver pin, commander
    // and gold pin. The second perfect one adds the senior and master badges, which need a good
    // and a perfect run of two.
    EXPECT_EQ(service->unlocks.size(), 7u + 9u);
    EXPECT_EQ(std::ranges::count(service->unlocks, "ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL"), 0);
    EXPECT_EQ(std::ranges::count(service->unlocks, "ACHIEVEMENT_MASTER_ASTRONAUT_BADGE"), 1) << "two perfect in a row";
    EXPECT_EQ(std::ranges::count(service->unlocks, "ACHIEVEMENT_COMMANDER"), 2) << "asked again when already unlocked";
    EXPECT_EQ(Settings().achievementStorage.commander.Get(), State::VERIFIED);
}

/// The choices of one flight, and how many landings of its grade come before it.
struct Flight {
    Grade grade = Grade::SAFE_LANDING;
    Approach approach = Approach::FINAL;
    QlorSettings::ApproachConfig::EntryPoint entry = QlorSettings::ApproachConfig::EntryPoint::NOMINAL;
    QlorSettings::InstrumentFailure failure = QlorSettings::InstrumentFailure::OFF;
    QlorSettings::Speedbrake speedbrake = QlorSettings::Speedbrake::AUTO;
    QlorSettings::WindDirection wind = QlorSettings::WindDirection::N;
    QlorSettings::WindSpeed speed = QlorSettings::WindSpeed::CALM;
    bool barrelRoll = false;
    // These earlier landings are flown with the default choices, not with those of this flight;
    // only the grade is shared.
    int before = 0;
};

TEST_F(LandingRecordsTest, EachAchievementAsksForItsConditionAndNothingLess) {
    using enum Grade;
    using enum Approach;
    using Entry = QlorSettings::ApproachConfig::EntryPoint;
    using Failure = QlorSettings::InstrumentFailure;
    using Wind = QlorSettings::WindDirection;
    using Speed = QlorSettings::WindSpeed;
    // In each row the two flights differ in one field, so the miss shows that this field is part
    // of the condition. DISTINGUISHED_SERVICE_MEDAL, for example, is earned by the 100th landing
    // (99 before it) and missed by the 99th.
    const struct {
        const char* achievement;
        Flight earns, missesIt;
    } cases[] = {
        {"ASTRONAUT_CANDIDATE", {}, {.grade = HARD_LANDING}},
        {"SPACE_FLIGHT_MEDAL", {.approach = OVERHEAD}, {.approach = STRAIGHT_IN}},
        {"ASTRONAUT_BADGE", {.before = 1}, {.grade = SAFE_LANDING}},
        {"DISTINGUISHED_SERVICE_MEDAL", {.before = 99}, {.before = 98}},
        {"EXCEPTIONAL_BRAVERY_MEDAL",
         {.wind = Wind::E, .speed = Speed::SEVERE},
         {.wind = Wind::N, .speed = Speed::SEVERE}},
        {"DAREDEVIL",
         {.approach = STRAIGHT_IN, .entry = Entry::MINIMUM, .failure = Failure::HUD},
         {.approach = FINAL, .entry = Entry::MINIMUM, .failure = Failure::HUD}},
        {"STUNT_PILOT", {.barrelRoll = true}, {.grade = CRASH, .barrelRoll = true}},
        {"EXCEPTIONAL_ACHIEVEMENT_MEDAL",
         {.speedbrake = QlorSettings::Speedbrake::OPEN},
         {.speedbrake = QlorSettings::Speedbrake::CLOSE}},
        {"EXCEPTIONAL_SERVICE_MEDAL",
         {.approach = OVERHEAD, .failure = Failure::GUIDANCE},
         {.approach = STRAIGHT_IN, .failure = Failure::GUIDANCE}},
        {"PILOT", {.grade = GOOD_LANDING}, {.grade = SAFE_LANDING}},
        {"SILVER_GRADE_ASTRONAUT_PIN", {.grade = GOOD_LANDING, .approach = OVERHEAD}, {.approach = OVERHEAD}},
        {"SENIOR_ASTRONAUT_BADGE", {.grade = GOOD_LANDING, .before = 1}, {.grade = GOOD_LANDING}},
        {"COMMANDER", {.grade = PERFECT_LANDING}, {.grade = GOOD_LANDING}},
        {"GOLD_GRADE_ASTRONAUT_PIN",
         {.grade = PERFECT_LANDING, .approach = OVERHEAD},
         {.grade = GOOD_LANDING, .approach = OVERHEAD}},
        {"MASTER_ASTRONAUT_BADGE", {.grade = PERFECT_LANDING, .before = 1}, {.grade = PERFECT_LANDING}},
    };
    const auto unlocked = [this](const Flight& flight, const std::string& achievement) {
        Settings().ClearStats();
        // The roll state is static and not one of the statistics; a roll left from an earlier
        // flight could earn STUNT_PILOT for this one.
        BarrelRollStateMachine::Reset();
        auto& approach = Settings().newFlight.approach;
        approach.approach = Approach::FINAL;
        approach.entryPoint = Entry::NOMINAL;
        approach.failures.instrumentFailure = Failure::OFF;
        approach.failures.speedbrake = QlorSettings::Speedbrake::AUTO;
        approach.wind.direction = Wind::N;
        approach.wind.speed = Speed::CALM;
        for (int i = 0; i < flight.before; ++i) File(flight.grade);
        approach.approach = flight.approach;
        approach.entryPoint = flight.entry;
        approach.failures.instrumentFailure = flight.failure;
        approach.failures.speedbrake = flight.speedbrake;
        approach.wind.direction = flight.wind;
        approach.wind.speed = flight.speed;
        if (flight.barrelRoll) {
            // Bank angles in degrees that go over the 180 mark, where the sign flips, and back to
            // level, which makes a full roll.
            for (const float bank : {120.0f, -120.0f, 0.0f}) BarrelRollStateMachine::ProcessOrientation(bank);
        }
        // The landings before this one made requests of their own; only those of the final landing
        // may count.
        service->unlocks.clear();
        File(flight.grade);
        // Requests are counted instead of reading the stored state, because ClearStats() leaves
        // achievements alone: after the earning flight the state stays VERIFIED, and the missing
        // flight would seem to have earned it.
        return std::ranges::count(service->unlocks, "ACHIEVEMENT_" + achievement) == 1;
    };
    std::set<std::string> covered;
    for (const auto& [achievement, earns, missesIt] : cases) {
        EXPECT_TRUE(unlocked(earns, achievement)) << achievement;
        EXPECT_FALSE(unlocked(missesIt, achievement)) << achievement;
        covered.insert(achievement);
    }
    EXPECT_EQ(covered.size(), 15u);
}

TEST_F(LandingRecordsTest, ClearingTheStatisticsLeavesBestsAndAchievements) {
    File(Grade::PERFECT_LANDING, 1200);
    Settings().ClearStats();
    EXPECT_EQ(Stats().lastLandingGrade, QlorSettings::Statistics::kNoLandingYet);
    EXPECT_EQ(Stats().averageScoreFinal.Get(), "");
    EXPECT_EQ(Stats().numberOfFlightsTotal, 0);
    EXPECT_EQ(Runs(), (std::vector{0, 0, 0}));
    EXPECT_EQ(Settings().leaderboardStorage.finalApproach, 1200);
    EXPECT_EQ(Settings().achievementStorage.astronautCandidate.Get(), State::VERIFIED);
}

TEST_F(LandingRecordsTest, TheFiledStatisticsOutliveARestart) {
    File(Grade::GOOD_LANDING, 800);
    // Without a service, the second start can take the figures only from what the first run
    // stored.
    Plug::Service() = nullptr;
    Restart();
    EXPECT_EQ(Stats().goodLandingsTotal, 1);
    EXPECT_EQ(Stats().averageScoreFinal.Get(), ",800");
    EXPECT_EQ(log.Warnings("Reset"), 0) << "their check values hold";
}

TEST_F(LandingRecordsTest, TheLocalMirrorsFollowTheServicesAnswers) {
    Plug::CommitToLeaderboard(Board::FullApproach, 700);
    EXPECT_EQ(Plug::GetLeaderboard(Board::FullApproach), 0) << "not before the service confirms";
    service->AnswerAll();
    EXPECT_EQ(Plug::GetLeaderboard(Board::FullApproach), 700);
    Plug::CommitToLeaderboard(Board::FullApproach, 700);
    EXPECT_TRUE(service->Pending().empty()) << "an equal value is not sent";

    service->error = "the service is down";
    Plug::CommitToLeaderboard(Board::FullApproach, 900);
    // The two kinds differ on failure: an achievement is marked ISSUED when it is asked for and
    // keeps that state after the error, while a board's mirror moves only on success, so 900 does
    // not show.
    Plug::UnlockAchievement(Badge::Pilot);
    EXPECT_EQ(Plug::GetAchievementState(Badge::Pilot), State::ISSUED);
    service->AnswerAll();
    EXPECT_EQ(Plug::GetLeaderboard(Board::FullApproach), 700);
    EXPECT_EQ(Plug::GetAchievementState(Badge::Pilot), State::ISSUED);
    EXPECT_EQ(log.Errors("Leaderboard: the service is down"), 1);
    EXPECT_EQ(log.Errors("Achievement: the service is down"), 1);
    log.Clear();

    EXPECT_THROW(Plug::CommitToLeaderboard(Board::Undefined, 1), OutOfRangeError);
    EXPECT_THROW(Plug::UnlockAchievement(static_cast<Badge>(16)), OutOfRangeError);
    EXPECT_EQ(Plug::ResolveLeaderboard("LEADERBOARD_FULL_APPROACH"), Board::FullApproach);
    // Names are matched with their case, and an unknown one gives Undefined, not an exception.
    EXPECT_EQ(Plug::ResolveAchievement("achievement_pilot"), Badge::Undefined);
    Settings().achievementStorage.userName = std::string("Ada");
    // Bests and achievement states are cleared, but the user name in the same storage stays.
    Plug::Reset();
    EXPECT_EQ(Plug::GetLeaderboard(Board::FullApproach), 0);
    EXPECT_EQ(Plug::GetAchievementState(Badge::Pilot), State::LOCKED);
    EXPECT_EQ(Settings().achievementStorage.userName.Get(), "Ada");
}

}  // namespace
}  // namespace qlor
