#pragma once

#include <cstdint>
#include <string>

#include "engine/math/math.h"
#include "flight/score/landing_data.h"

namespace qlor {

/// The assessment of one landing. The flight fills in the measurements; `ComputeScore` gives each its colour and
/// derives grade, failure and points.
struct Score {
    enum class Grade { CRASH, CRASH_LANDING, HARD_LANDING, SAFE_LANDING, GOOD_LANDING, PERFECT_LANDING, BAILOUT, NONE };

    enum class FailureType {
        NONE,
        CRASH,
        COLLISION,
        STRUCTURE_HIT,
        TIRE_BLOWN,
        AIRSPEED_EXCEEDED,
        GROUNDSPEED_EXCEEDED,
        RUNWAY_MISSED,
        RUNWAY_OVERRUN,
        RUNWAY_ROLLED_OFF,
        BOUNCED,
        HARD_TOUCHDOWN,
        GLOAD_EXCEEDED,
        HARD_NOSEGEAR_TOUCHDOWN,
        EARLY_DEROTATE,
        GEAR_LOAD_EXCEEDED,
    };

    using Sampler = qlor::Sampler;
    using LandingData = qlor::LandingData;

    struct MaingearTouchdown {
        float VerticalSpeed = 0;            ///< ft/s, positive down
        float Airspeed = 0;                 ///< KEAS
        float Groundspeed = 0;              ///< kt
        float DistanceToTouchdownZone = 0;  ///< ft from the zone's middle, negative when short
        float DistanceToCenterline = 0;     ///< ft, negative to the left
        Color VerticalSpeedColor, AirspeedColor, GroundspeedColor, DistanceToTouchdownZoneColor,
            DistanceToCenterlineColor;
    };

    struct NosegearTouchdown {
        float SlapdownPitchRate = 0;            ///< degrees per second, positive nose down
        float Airsped = 0;                      ///< KEAS
        float MaximumDistanceToCenterline = 0;  ///< ft, of any wheel from its track so far
        Color SlapdownPitchRateColor, AirspedColor, MaximumDistanceToCenterlineColor;
    };

    /// Pounds-force.
    struct GearLoad {
        float MainLeft = 0;
        float MainRight = 0;
        float Nose = 0;
        Color MainLeftColor, MainRightColor, NoseColor;
    };

    /// How well the guidance was followed, in percent.
    struct ApproachPrecision {
        bool fullApproach = false;  ///< there was enough of a turn for the first two to count
        float HacGroundtrack = 0;
        float HacGlideslope = 0;
        float FinalGroundtrack = 0;
        float FinalGlideslope = 0;
        float Preflare = 0;
    };

    static constexpr Color redColor{1, 0, 0, 1};
    static constexpr Color orangeColor{1, 0.5f, 0, 1};
    static constexpr Color yellowColor{1, 0.9215686f, 0.015686275f, 1};
    static constexpr Color greenColor{0, 1, 0, 1};

    void ComputeScore();

    /// The failure in the player's language, or the grade if there is none.
    std::string Message() const;
    /// 1 for a safe landing to 3 for a perfect one, else 0.
    int starCount() const;

    Grade Grading = Grade::BAILOUT;
    FailureType Failure = FailureType::NONE;
    std::int32_t NumericalScore = 0;
    MaingearTouchdown MaingearTouchdownDetails;
    NosegearTouchdown NosegearTouchdownDetails;
    GearLoad MaximumGearLoad;
    ApproachPrecision Approach;
    LandingData Data;
    std::int32_t flightTimeSeconds = 0;  ///< without the warm-up
    bool scoreHasBeenFiled = false;
};

}  // namespace qlor
