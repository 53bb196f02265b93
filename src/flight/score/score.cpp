/*
 * Turns the measurements of one landing into colours, a grade, a failure and points. ComputeScore
 * sorts each touchdown value into a band and paints its colour, lets the first matching rule pick
 * the verdict, then sums what was lost and maps it onto an exponential curve. The approach
 * percentages have to be stored before the losses are summed, because the losses read them back
 * from the score.
 */
#include "flight/score/score.h"

#include <algorithm>

#include "engine/core/format.h"
#include "flight/qlor_time.h"
#include "foundation/text/translation.h"

namespace qlor {
namespace {

using Grade = Score::Grade;
using Failure = Score::FailureType;

constexpr int kMinorPenalty = 50'000;
constexpr int kMajorPenalty = 100'000;
constexpr int kPerfectBase = 1'000'000;
constexpr double kTopScore = 1'150'000;
// Every 500,000 points lost divide the score by e: losing nothing gives 1,150,000, losing 500,000
// about 423,000.
constexpr double kPointsPerEFold = 500'000;

// Ordered from best to worst: the values index the colour table in Judge, and std::max uses the
// order to find the worst gear load.
enum class Band { Green, Yellow, Orange, Red };

Band Above(float value, float orange, float red) {
    return value > red ? Band::Red : value > orange ? Band::Orange : Band::Green;
}
Band RedIf(bool condition) { return condition ? Band::Red : Band::Green; }
Band YellowIf(bool condition) { return condition ? Band::Yellow : Band::Green; }
// Left and right count alike, and there is no orange: 10 ft is green, 11 yellow, 151 red.
Band Sideways(float feet) { return std::abs(feet) > 150 ? Band::Red : YellowIf(std::abs(feet) > 10); }

// Short is negative, so -3000 is orange, 500 yellow and 13,500 still orange; red starts just
// beyond that.
Band AlongRunway(float feet) {
    if (feet < -3500 || feet > 13500) return Band::Red;
    return feet < -2500 || feet > 12500 ? Band::Orange : YellowIf(std::abs(feet) > 100);
}

struct Bands {
    Band zone, centerline, airspeed, groundspeed, sinkRate, noseAirspeed, slapdown, rollout, gearLoad;

    /// Those that count alike: 50,000 for yellow or orange, 100,000 for red.
    auto Ordinary() const {
        // The zone is left out because Penalty charges it by other amounts, the centerline because
        // it is charged only by distance, in Deductions.
        return std::array{airspeed, groundspeed, sinkRate, noseAirspeed, slapdown, rollout, gearLoad};
    }
    // A yellow centerline is not counted, so it does not lower the grade.
    auto Count(Band band) const { return std::ranges::count(Ordinary(), band) + (zone == band); }
};

// Stores a colour for every value while collecting its band, so that the colours shown and the
// verdict rest on the same limits. The three gear loads are each painted before the worst of them
// becomes the single gearLoad band.
Bands Judge(Score& score) {
    const auto paint = [](Color& color, Band band) {
        constexpr Color kColors[] = {Score::greenColor, Score::yellowColor, Score::orangeColor, Score::redColor};
        color = kColors[static_cast<int>(band)];
        return band;
    };
    auto& main = score.MaingearTouchdownDetails;
    auto& nose = score.NosegearTouchdownDetails;
    auto& load = score.MaximumGearLoad;
    return {.zone = paint(main.DistanceToTouchdownZoneColor, AlongRunway(main.DistanceToTouchdownZone)),
            .centerline = paint(main.DistanceToCenterlineColor, Sideways(main.DistanceToCenterline)),
            .airspeed = paint(main.AirspeedColor, YellowIf(main.Airspeed < 195 || main.Airspeed > 205)),
            .groundspeed = paint(main.GroundspeedColor, RedIf(main.Groundspeed > 225)),
            .sinkRate = paint(main.VerticalSpeedColor, Above(main.VerticalSpeed, 6, 10)),
            .noseAirspeed = paint(nose.AirspedColor, Above(nose.Airsped, 180, 200)),
            .slapdown = paint(nose.SlapdownPitchRateColor, Above(nose.SlapdownPitchRate, 8, 10)),
            .rollout = paint(nose.MaximumDistanceToCenterlineColor, Sideways(nose.MaximumDistanceToCenterline)),
            .gearLoad = std::max({paint(load.MainLeftColor, RedIf(load.MainLeft > 220'000)),
                                  paint(load.MainRightColor, RedIf(load.MainRight > 220'000)),
                                  paint(load.NoseColor, RedIf(load.Nose > 90'000))})};
}

// Orange costs 100,000 for the zone but 50,000 elsewhere, and a red zone adds nothing here. A
// bounce with a yellow zone and an orange sink rate costs 100,000 + 50,000 + 50,000 = 200,000.
int Penalty(const Bands& bands, bool bounced) {
    int penalty = bounced ? kMajorPenalty : 0;
    penalty += bands.zone == Band::Orange ? kMajorPenalty : bands.zone == Band::Yellow ? kMinorPenalty : 0;
    for (const Band band : bands.Ordinary()) {
        penalty += band == Band::Red ? kMajorPenalty : band == Band::Green ? 0 : kMinorPenalty;
    }
    return penalty;
}

struct Verdict {
    Grade grade;
    Failure failure = Failure::NONE;
    // Stays 0 for every verdict with a named failure, which starts the loss at 1,000,000 and,
    // before deductions, leaves about 155,600 points.
    int basePoints = 0;
};

Verdict Decide(const Bands& bands, const LandingData& data) {
    using enum Band;
    // The first row that applies wins, so the order is the priority: a blown tire on a missed
    // runway is reported as the tire. Each band that can turn red has its row above the orange
    // ones, so the last five rows never meet a red band.
    const std::pair<bool, Verdict> rules[] = {
        {data.hardCrash, {Grade::CRASH, Failure::CRASH}},
        {data.objectCollision, {Grade::CRASH, Failure::COLLISION}},
        {data.groundCollision, {Grade::CRASH_LANDING, Failure::STRUCTURE_HIT}},
        {data.tireBlown, {Grade::CRASH_LANDING, Failure::TIRE_BLOWN}},
        {data.overspeed, {Grade::CRASH_LANDING, Failure::AIRSPEED_EXCEEDED}},
        {data.gloadExceeded, {Grade::CRASH_LANDING, Failure::GLOAD_EXCEEDED}},
        {bands.zone == Red || bands.centerline == Red, {Grade::CRASH_LANDING, Failure::RUNWAY_MISSED}},
        {bands.rollout == Red, {Grade::CRASH_LANDING, Failure::RUNWAY_ROLLED_OFF}},
        {bands.sinkRate == Red, {Grade::CRASH_LANDING, Failure::HARD_TOUCHDOWN}},
        {bands.groundspeed == Red, {Grade::CRASH_LANDING, Failure::GROUNDSPEED_EXCEEDED}},
        {bands.slapdown == Red, {Grade::CRASH_LANDING, Failure::HARD_NOSEGEAR_TOUCHDOWN}},
        {bands.noseAirspeed == Red, {Grade::CRASH_LANDING, Failure::EARLY_DEROTATE}},
        {bands.gearLoad == Red, {Grade::CRASH_LANDING, Failure::GEAR_LOAD_EXCEEDED}},
        {bands.zone == Orange, {Grade::HARD_LANDING, Failure::RUNWAY_OVERRUN}},
        {bands.Count(Orange) > 0, {Grade::HARD_LANDING, Failure::NONE, 400'000}},
        {data.bounced, {Grade::SAFE_LANDING, Failure::BOUNCED}},
        {bands.Count(Yellow) > 1, {Grade::SAFE_LANDING, Failure::NONE, 700'000}},
        {bands.Count(Yellow) == 1, {Grade::GOOD_LANDING, Failure::NONE, 850'000}},
    };
    for (const auto& [applies, verdict] : rules) {
        if (applies) return verdict;
    }
    return {Grade::PERFECT_LANDING, Failure::NONE, kPerfectBase};
}

Score::ApproachPrecision Precision(const LandingData& data) {
    // Each unit of mean error costs 3 percent: a mean of 10 gives 70, and from about 33.3 on the
    // result stays 0. Without samples the mean is 0, which counts as 100.
    const auto percent = [](const Sampler& errors) { return std::max(0.0f, 100 - 3 * errors.Average()); };
    return {.fullApproach = data.hacTurnAngle >= 30,
            .HacGroundtrack = percent(data.HacGroundtrackError),
            .HacGlideslope = percent(data.HacGlideslopeError),
            .FinalGroundtrack = percent(data.FinalGroundtrackError),
            .FinalGlideslope = percent(data.FinalGlideslopeError),
            .Preflare = percent(data.PreflareError)};
}

// Reads score.Approach, so Precision must have been stored first. At 210 knots the airspeed term
// is 10 * 10 * 100 = 10,000; each percent missing from the approach costs 1,000, with the two HAC
// values counted only after a full approach.
std::int64_t Deductions(const Score& score) {
    const auto& main = score.MaingearTouchdownDetails;
    const auto& nose = score.NosegearTouchdownDetails;
    const auto& load = score.MaximumGearLoad;
    const auto& approach = score.Approach;
    // Only the excess counts, in kilograms: a nose load of 80,000 lb is about 36,287 kg, 6,287
    // over its limit of 30,000.
    const auto overload = [](float pounds, float kilograms) { return std::max(0.0f, pounds / 2.20462f - kilograms); };
    const auto imprecision = [](float percent) { return (100 - percent) * 1000; };

    std::int64_t sum = 0;
    for (const float deduction :
         {main.VerticalSpeed * 10'000, std::abs(main.DistanceToCenterline) * 1000,
          std::abs(main.DistanceToTouchdownZone) * 100, (main.Airspeed - 200) * (main.Airspeed - 200) * 100,
          nose.SlapdownPitchRate * 5000, std::abs(nose.Airsped - 150) * 1000, nose.MaximumDistanceToCenterline * 4500,
          overload(load.Nose, 30'000), overload(load.MainLeft, 100'000) * 0.5f,
          overload(load.MainRight, 100'000) * 0.5f, approach.fullApproach ? imprecision(approach.HacGroundtrack) : 0,
          approach.fullApproach ? imprecision(approach.HacGlideslope) : 0, imprecision(approach.FinalGroundtrack),
          imprecision(approach.FinalGlideslope), imprecision(approach.Preflare)}) {
        sum += ToInt(deduction);
    }
    return sum;
}

bool EarnsPoints(const Verdict& verdict) {
    // The crash grade covers hard crashes and collisions; the two failures are named because they
    // share their grade with crash landings that still earn points.
    return verdict.grade != Grade::CRASH && verdict.failure != Failure::STRUCTURE_HIT &&
           verdict.failure != Failure::RUNWAY_MISSED;
}

}  // namespace

void Score::ComputeScore() {
    const Bands bands = Judge(*this);
    const Verdict verdict = Decide(bands, Data);
    Grading = verdict.grade;
    Failure = verdict.failure;
    Approach = Precision(Data);

    // For a good landing with one yellow band this is 150,000 + 50,000 plus the deductions; with
    // no deductions, about 770,900 points remain.
    const std::int64_t lost = kPerfectBase - verdict.basePoints + Deductions(*this) + Penalty(bands, Data.bounced);
    NumericalScore =
        EarnsPoints(verdict) ? ToInt(kTopScore * std::exp(static_cast<double>(-lost) / kPointsPerEFold)) : 0;
    // Reads the clock at the moment of the call, so a later call gives a longer flight.
    flightTimeSeconds = ToInt(QLorTime::SimulatedTime() - QLorTime::kWarmupTime);
}

std::string Score::Message() const {
    // The key is built from the enum value, so a new grade or failure also forms a new translation
    // key.
    return Translation::Get(Failure == FailureType::NONE ? Format("GRADE_{0}", Grading)
                                                         : Format("FAILURE_{0}", Failure));
}

int Score::starCount() const {
    // Depends on the order of the enum: the three landings follow HARD_LANDING directly, and the
    // upper bound keeps out BAILOUT and NONE, which come after them.
    const bool landed = Grading >= Grade::SAFE_LANDING && Grading <= Grade::PERFECT_LANDING;
    return landed ? static_cast<int>(Grading) - static_cast<int>(Grade::HARD_LANDING) : 0;
}

}  // namespace qlor
