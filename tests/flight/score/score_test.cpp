/*
 * Checks how touchdown, gear load and approach data turn into a grade, a failure, points and
 * colours. Each test passes Scored a small change, which it applies to a flawless landing before
 * ComputeScore runs, so a result differs from the perfect one only through that change. Expected
 * points are mostly written as the penalty lost, which PointsAfterLosing converts.
 */
#include "flight/score/score.h"

#include <gtest/gtest.h>

#include "engine/core/per_engine.h"
#include "flight/qlor_time.h"

namespace qlor {
namespace {

using enum Score::Grade;
using Failure = Score::FailureType;

// The baseline of 200 and 150 costs no points. A change that assigns a whole details struct also
// wipes the baseline airspeed, which is why such a row sets Airspeed again. The clock is set
// before ComputeScore, which derives flightTimeSeconds from it: 110.9 gives 100.
Score Scored(void (*change)(Score&)) {
    const Registry registry;
    QLorTime::SetSimulatedTime(110.9f);
    Score score{.MaingearTouchdownDetails = {.Airspeed = 200}, .NosegearTouchdownDetails = {.Airsped = 150}};
    change(score);
    score.ComputeScore();
    return score;
}

// Points decay exponentially from 1,150,000 and are cut to a whole number, so no finite penalty
// makes them negative. A vertical speed of 2 loses 20,000: 1,150,000 · exp(-0.04) = 1,104,907.
int PointsAfterLosing(double points) { return static_cast<int>(1'150'000 * std::exp(-points / 500'000)); }

TEST(Score, GradesByTheWorstThingThatHappened) {
    // The sums list a penalty for the grade or failure first and the one that grows with the error
    // last. A touchdown zone distance of -2500 costs 2500 · 100 = 250,000 and is still a good
    // landing; one unit more makes it an overrun. With both collision flags set, COLLISION wins
    // over STRUCTURE_HIT.
    const struct {
        void (*change)(Score&);
        Score::Grade grade;
        Failure failure;
        int points;
    } cases[] = {
        {[](Score&) {}, PERFECT_LANDING, Failure::NONE, 1'150'000},
        {[](Score& s) { s.MaingearTouchdownDetails.VerticalSpeed = 2; }, PERFECT_LANDING, Failure::NONE, 1'104'907},
        {[](Score& s) { s.MaingearTouchdownDetails.DistanceToCenterline = -30; }, PERFECT_LANDING, Failure::NONE,
         1'083'029},
        {[](Score& s) { s.MaingearTouchdownDetails.DistanceToTouchdownZone = -2500; }, GOOD_LANDING, Failure::NONE,
         PointsAfterLosing(150'000 + 50'000 + 250'000)},
        {[](Score& s) { s.MaingearTouchdownDetails = {.Airspeed = 190, .DistanceToTouchdownZone = 110}; }, SAFE_LANDING,
         Failure::NONE, PointsAfterLosing(300'000 + 100'000 + 21'000)},
        {[](Score& s) { s.NosegearTouchdownDetails.SlapdownPitchRate = 9; }, HARD_LANDING, Failure::NONE,
         PointsAfterLosing(600'000 + 50'000 + 45'000)},
        {[](Score& s) { s.MaingearTouchdownDetails.DistanceToTouchdownZone = -2501; }, HARD_LANDING,
         Failure::RUNWAY_OVERRUN, PointsAfterLosing(1'100'000 + 250'100)},
        {[](Score& s) { s.MaingearTouchdownDetails = {.VerticalSpeed = 12, .Airspeed = 200, .Groundspeed = 226}; },
         CRASH_LANDING, Failure::HARD_TOUCHDOWN, PointsAfterLosing(1'200'000 + 120'000)},
        {[](Score& s) { s.NosegearTouchdownDetails.Airsped = 201; }, CRASH_LANDING, Failure::EARLY_DEROTATE,
         PointsAfterLosing(1'100'000 + 51'000)},
        {[](Score& s) { s.MaximumGearLoad = {.MainLeft = 220'001, .Nose = 110'232}; }, CRASH_LANDING,
         Failure::GEAR_LOAD_EXCEEDED, PointsAfterLosing(1'100'000 + 20'000)},
        {[](Score& s) { s.NosegearTouchdownDetails.MaximumDistanceToCenterline = 1e9f; }, CRASH_LANDING,
         Failure::RUNWAY_ROLLED_OFF, 0},
        {[](Score& s) { s.MaingearTouchdownDetails.DistanceToCenterline = 160; }, CRASH_LANDING, Failure::RUNWAY_MISSED,
         0},
        {[](Score& s) { s.Data.groundCollision = true; }, CRASH_LANDING, Failure::STRUCTURE_HIT, 0},
        {[](Score& s) { s.Data.groundCollision = s.Data.objectCollision = true; }, CRASH, Failure::COLLISION, 0},
    };
    for (const auto& row : cases) {
        // The pointer difference is the row's index, which tells the failing case apart, since
        // rows have no names.
        SCOPED_TRACE(&row - cases);
        const Score score = Scored(row.change);
        EXPECT_EQ(score.Grading, row.grade);
        EXPECT_EQ(score.Failure, row.failure);
        EXPECT_EQ(score.NumericalScore, row.points);
    }
}

TEST(Score, CountsPrecisionInTheTurnOnlyWhenThereWasOne) {
    // The errors 1 and 3 average to 2, which leaves 94 percent. No turn angle is set, so this
    // value is computed but costs nothing, and the 100,000 lost come from the preflare error
    // alone.
    const Score final = Scored([](Score& s) {
        (s.Data.HacGroundtrackError += 1) += 3;
        s.Data.PreflareError += 50;
    });
    EXPECT_EQ(final.Approach.HacGroundtrack, 94);
    EXPECT_EQ(final.NumericalScore, PointsAfterLosing(100'000));

    const Score overhead = Scored([](Score& s) {
        // With a turn of 30 the groundtrack counts: the same mean error of 2 takes 6 percent, at
        // 1000 points each.
        s.Data.hacTurnAngle = 30;
        s.Data.HacGroundtrackError += 2;
    });
    EXPECT_EQ(overhead.NumericalScore, PointsAfterLosing(6000));
    EXPECT_EQ(overhead.flightTimeSeconds, 100);
    EXPECT_EQ(overhead.starCount(), 3);
}

TEST(Score, ColoursEachValueByItsBand) {
    const auto main = Scored([](Score& s) {
                          // In order: vertical speed, airspeed, groundspeed and distance to the
                          // touchdown zone. Each value falls into a different colour band.
                          s.MaingearTouchdownDetails = {7, 206, 226, 100};
                      }).MaingearTouchdownDetails;
    EXPECT_EQ(main.VerticalSpeedColor, Score::orangeColor);
    EXPECT_EQ(main.AirspeedColor, Score::yellowColor);
    EXPECT_EQ(main.GroundspeedColor, Score::redColor);
    EXPECT_EQ(main.DistanceToTouchdownZoneColor, Score::greenColor);
}

}  // namespace
}  // namespace qlor
