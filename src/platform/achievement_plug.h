#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace qlor {

/// An early, smaller form of the platform layer: it starts the service and, once that is done, unlocks `Pilot` and
/// asks for its progress. It keeps no state and mirrors nothing. No scene carries it: it would unlock `Pilot` unearned
/// at every start. It speaks to `PlatformServicePlug::Service()`; without a service it does nothing.
class AchievementPlug final : public Component {
public:
    enum class Achievement {
        Daredevil,
        StuntPilot,
        DistinguishedServiceMedal,
        ExceptionalAchievementMedal,
        ExceptionalBraveryMedal,
        MasterAstronautBadge,
        SeniorAstronautBadge,
        AstronautBadge,
        GoldGradeAstronautPin,
        SilverGradeAstronautPin,
        SpaceFlightMedal,
        Commander,
        Pilot,
        AstronautCandidate,
    };
    enum class Leaderboard {
        FinalApproach,
        FullApproach,
        ConsecutiveSafeLandings,
        ConsecutiveGoodLandings,
        ConsecutivePerfectLandings,
        AverageFinalApproach,
        AverageFullApproaches,
    };

    /// The api names, as constants whose names are the api names with a leading underscore.
    static constexpr std::string_view ACHIEVEMENT_DAREDEVIL = "ACHIEVEMENT_DAREDEVIL";
    static constexpr std::string_view ACHIEVEMENT_STUNT_PILOT = "ACHIEVEMENT_STUNT_PILOT";
    static constexpr std::string_view ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL =
        "ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL =
        "ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL = "ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_MASTER_ASTRONAUT_BADGE = "ACHIEVEMENT_MASTER_ASTRONAUT_BADGE";
    static constexpr std::string_view ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE = "ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE";
    static constexpr std::string_view ACHIEVEMENT_ASTRONAUT_BADGE = "ACHIEVEMENT_ASTRONAUT_BADGE";
    static constexpr std::string_view ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN = "ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN";
    static constexpr std::string_view ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN = "ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN";
    static constexpr std::string_view ACHIEVEMENT_SPACE_FLIGHT_MEDAL = "ACHIEVEMENT_SPACE_FLIGHT_MEDAL";
    static constexpr std::string_view ACHIEVEMENT_COMMANDER = "ACHIEVEMENT_COMMANDER";
    static constexpr std::string_view ACHIEVEMENT_PILOT = "ACHIEVEMENT_PILOT";
    static constexpr std::string_view ACHIEVEMENT_ASTRONAUT_CANDIDATE = "ACHIEVEMENT_ASTRONAUT_CANDIDATE";
    static constexpr std::string_view LEADERBOARD_FINAL_APPROACH = "LEADERBOARD_FINAL_APPROACH";
    static constexpr std::string_view LEADERBOARD_FULL_APPROACH = "LEADERBOARD_FULL_APPROACH";
    static constexpr std::string_view LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS = "LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS";
    static constexpr std::string_view LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS = "LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS";
    static constexpr std::string_view LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS =
        "LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS";
    static constexpr std::string_view LEADERBOARD_AVERAGE_FINAL_APPROACH = "LEADERBOARD_AVERAGE_FINAL_APPROACH";
    static constexpr std::string_view LEADERBOARD_AVERAGE_FULL_APPROACHES = "LEADERBOARD_AVERAGE_FULL_APPROACHES";

    /// Throws OutOfRangeError for a value outside 0..13 and 0..6.
    static std::string_view ResolveAchievement(Achievement achievement);
    static std::string_view ResolveLeaderboard(Leaderboard leaderboard);

    /// Asks to unlock it, and at once, without waiting, for its progress.
    void CommitAchievement(Achievement achievement);
    /// Logs each returned progress entry of that achievement.
    void CheckForAchievmentUpdates(Achievement achievement);
    /// Writes the value, with no answer awaited. Nothing calls it.
    void CommitToLeaderboard(Leaderboard leaderboard, int value);

private:
    void OnStart() override;
};

}  // namespace qlor
