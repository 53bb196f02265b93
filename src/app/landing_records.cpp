// The records of filed landings, which the settings root keeps: the statistics, and through the platform layer the
// boards and achievements.

#include <string>
#include <vector>

#include "app/settings/qlor_settings.h"
#include "flight/control/barrel_roll_state_machine.h"
#include "flight/score/score.h"
#include "platform/platform_service_plug.h"

namespace qlor {
namespace {

using Grade = Score::Grade;
using Plug = PlatformServicePlug;
using Board = Plug::Leaderboard;
using Badge = Plug::Achievement;
using Approach = QlorSettings::ApproachConfig::Approach;

// The upper bound matters as much as the lower one: a grade value past PERFECT_LANDING fails the
// test, so it can't pass for a good result.
bool AtLeast(Grade grade, Grade least) { return grade >= least && grade <= Grade::PERFECT_LANDING; }

// Adds the landing to at most one grade total and updates the three streaks. A better grade also
// extends the streaks below it: with safe, good and perfect streaks at 4, 2 and 1, a GOOD_LANDING
// makes them 5, 3 and 0.
void CountGrade(QlorSettings::Statistics& records, Grade grade) {
    if (AtLeast(grade, Grade::SAFE_LANDING)) {
        // The totals don't overlap: a perfect landing is not also counted as good or safe. Whoever
        // wants the number of safe landings must add the three, as AskForAchievements does.
        auto& total = grade == Grade::PERFECT_LANDING ? records.perfectLandingsTotal
                      : grade == Grade::GOOD_LANDING  ? records.goodLandingsTotal
                                                      : records.safeLandingsTotal;
        total = total + 1;
        records.consecutiveSafeLandingsCount = records.consecutiveSafeLandingsCount + 1;
        records.consecutiveGoodLandingsCount =
            AtLeast(grade, Grade::GOOD_LANDING) ? records.consecutiveGoodLandingsCount + 1 : 0;
        records.consecutivePerfectLandingsCount =
            grade == Grade::PERFECT_LANDING ? records.consecutivePerfectLandingsCount + 1 : 0;
        // The boards get the streaks after this landing has been added. A streak that has just
        // dropped to 0 is not sent, hence the two grade tests below.
        Plug::CommitToLeaderboard(Board::ConsecutiveSafeLandings, records.consecutiveSafeLandingsCount);
        if (AtLeast(grade, Grade::GOOD_LANDING)) {
            Plug::CommitToLeaderboard(Board::ConsecutiveGoodLandings, records.consecutiveGoodLandingsCount);
        }
        if (grade == Grade::PERFECT_LANDING) {
            Plug::CommitToLeaderboard(Board::ConsecutivePerfectLandings, records.consecutivePerfectLandingsCount);
        }
        return;
    }
    // Whatever fails the test above ends all three streaks, and nothing goes to the boards.
    records.consecutiveSafeLandingsCount = 0;
    records.consecutiveGoodLandingsCount = 0;
    records.consecutivePerfectLandingsCount = 0;
    // A grade that matches none of these four leaves the pointer null: the streaks are still
    // broken, but no total grows.
    GuardedSetting<int>* total = grade == Grade::CRASH           ? &records.crashesTotal
                                 : grade == Grade::CRASH_LANDING ? &records.crashLandingsTotal
                                 : grade == Grade::HARD_LANDING  ? &records.hardLandingsTotal
                                 : grade == Grade::BAILOUT       ? &records.bailoutsTotal
                                                                 : nullptr;
    if (total) *total = *total + 1;
}

/// The last, best and list of the flight's kind of approach, and its two boards.
void ScoreApproach(QlorSettings::Statistics& records, bool full, int score) {
    auto& last = full ? records.lastScoreFull : records.lastScoreFinal;
    auto& best = full ? records.bestScoreFull : records.bestScoreFinal;
    auto& list = full ? records.averageScoreFull : records.averageScoreFinal;
    last = score;
    // The best score only rises here. ClearStats puts it back to 0, so a negative score after that
    // leaves it at 0.
    best = std::max(best.Get(), score);
    // The list has to take in the new score before the mean is worked out, so that the mean
    // includes this landing.
    list = QlorSettings::AddAverage(list.Get(), score);
    Plug::CommitToLeaderboard(full ? Board::FullApproach : Board::FinalApproach, score);
    int count = 0;
    const int mean = QlorSettings::GetAverage(list.Get(), count);
    // The mean is held back until the list has a full window of scores, so that a few early
    // landings can't set the average board. The single score above goes out every time.
    if (count > QlorSettings::kAveragingIntegrationWindow - 1) {
        Plug::CommitToLeaderboard(full ? Board::AverageFullApproaches : Board::AverageFinalApproach, mean);
    }
}

/// What a landing of SAFE_LANDING or better earns, asked for in this order.
void AskForAchievements(const QlorSettings& root, Grade grade) {
    // CountGrade must already have run. The streaks and totals read here include the present
    // landing, so a streak of 2 means this landing and the one before it.
    const QlorSettings::Statistics& records = root.statisticStorage;
    const auto& approach = root.newFlight.approach;
    const Approach kind = approach.approach;
    const bool overhead = kind == Approach::OVERHEAD;
    const bool good = AtLeast(grade, Grade::GOOD_LANDING), perfect = grade == Grade::PERFECT_LANDING;
    const auto failure = approach.failures.instrumentFailure.Get();
    const auto wind = approach.wind.direction.Get();
    using Wind = QlorSettings::WindDirection;
    using Failure = QlorSettings::InstrumentFailure;
    // All the conditions are worked out while this table is built, before the first unlock is
    // asked for. The rows from Pilot on also need a good or perfect grade, while those above are
    // open to a merely safe landing.
    const std::pair<Badge, bool> earned[] = {
        {Badge::AstronautCandidate, true},
        {Badge::SpaceFlightMedal, overhead},
        {Badge::AstronautBadge, records.consecutiveSafeLandingsCount >= 2},
        {Badge::DistinguishedServiceMedal,
         records.safeLandingsTotal + records.goodLandingsTotal + records.perfectLandingsTotal >= 100},
        {Badge::ExceptionalBraveryMedal,
         (wind == Wind::E || wind == Wind::W) && approach.wind.speed == QlorSettings::WindSpeed::SEVERE},
        {Badge::Daredevil, (kind == Approach::STRAIGHT_IN || overhead) &&
                               approach.entryPoint == QlorSettings::ApproachConfig::EntryPoint::MINIMUM &&
                               failure == Failure::HUD},
        {Badge::StuntPilot, BarrelRollStateMachine::barrelRolls() > 0},
        {Badge::ExceptionalAchievementMedal, approach.failures.speedbrake == QlorSettings::Speedbrake::OPEN},
        {Badge::ExceptionalServiceMedal, (failure == Failure::GUIDANCE || failure == Failure::HUD) && overhead},
        {Badge::Pilot, good},
        {Badge::SilverGradeAstronautPin, good && overhead},
        {Badge::SeniorAstronautBadge, good && records.consecutiveGoodLandingsCount >= 2},
        {Badge::Commander, perfect},
        {Badge::GoldGradeAstronautPin, perfect && overhead},
        {Badge::MasterAstronautBadge, perfect && records.consecutivePerfectLandingsCount >= 2},
    };
    // Nothing here remembers what was earned before, so a condition that holds again is asked for
    // again on the next landing.
    for (const auto& [badge, condition] : earned) {
        if (condition) Plug::UnlockAchievement(badge);
    }
}

// Gives the parts between the commas, empty ones included: "70,,90" gives three items, and an
// empty string gives one empty item rather than none.
std::vector<std::string> Split(std::string_view values) {
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = values.find(',', start);
        // After the last comma the length is npos less start, which substr cuts to what is left. A
        // trailing comma puts start at the size, which substr still accepts and answers with an
        // empty item.
        items.emplace_back(values.substr(start, comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

}  // namespace

// Files a score once; the flag on the score makes a second call do nothing.
void QlorSettings::FileLanding(Score& score) {
    if (score.scoreHasBeenFiled) return;
    // A flight not flown by the user is marked as filed but leaves the statistics, boards and
    // achievements untouched.
    if (settings.player != Player::USER) {
        score.scoreHasBeenFiled = true;
        return;
    }
    Statistics& records = statisticStorage;
    records.numberOfFlightsTotal = records.numberOfFlightsTotal + 1;
    records.flightTimeSecondsTotal = records.flightTimeSecondsTotal + score.flightTimeSeconds;
    records.lastLandingGrade = static_cast<int>(score.Grading);
    records.lastScore = score.NumericalScore;
    CountGrade(records, score.Grading);
    // A turn angle of 0 files the score as a final approach, and anything else as a full one.
    ScoreApproach(records, newFlight.approach.hacTurnAngle != 0, score.NumericalScore);
    // This comes after CountGrade because the achievements read the streaks and totals it has just
    // changed.
    if (AtLeast(score.Grading, Grade::SAFE_LANDING)) AskForAchievements(*this, score.Grading);
    score.scoreHasBeenFiled = true;
    records.SavePlayerPrefs();
}

// Returns a new list with the value at the end; the caller has to store it. The oldest scores
// stand at the front and are dropped first.
std::string QlorSettings::AddAverage(std::string_view values, int newValue) {
    int count = 0;
    GetAverage(values, count);
    std::vector<std::string> items = Split(values);
    // Makes room for one more. When count equals the window, extra is 1 and the first item goes;
    // when it is two above the window, three go at once. The min keeps the erase within the list.
    if (count >= kAveragingIntegrationWindow) {
        const auto extra = static_cast<std::size_t>(count - (kAveragingIntegrationWindow - 1));
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(extra, items.size())));
    }
    items.push_back(std::to_string(newValue));
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + items[i];
    return joined;
}

void QlorSettings::ClearStats() {
    Statistics& records = statisticStorage;
    records.averageScoreFinal = std::string();
    records.averageScoreFull = std::string();
    // Pointers let one loop reset many separate settings. A new counter in Statistics must be
    // added to one of these two lists, or it will survive a clear.
    for (GuardedSetting<int>* zero :
         {&records.bailoutsTotal, &records.bestScoreFinal, &records.bestScoreFull,
          &records.consecutiveGoodLandingsCount, &records.consecutivePerfectLandingsCount,
          &records.consecutiveSafeLandingsCount, &records.crashesTotal, &records.crashLandingsTotal,
          &records.flightTimeSecondsTotal, &records.goodLandingsTotal, &records.hardLandingsTotal}) {
        *zero = 0;
    }
    // FileLanding stores a grade's number here, so "no landing" has a marker of its own instead of
    // the 0 the counters get.
    records.lastLandingGrade = Statistics::kNoLandingYet;
    for (GuardedSetting<int>* zero :
         {&records.lastScore, &records.lastScoreFinal, &records.lastScoreFull, &records.numberOfFlightsTotal,
          &records.perfectLandingsTotal, &records.safeLandingsTotal}) {
        *zero = 0;
    }
}

}  // namespace qlor
