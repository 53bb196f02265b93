#pragma once

#include <memory>
#include <string_view>

#include "app/settings/qlor_settings.h"
#include "engine/scene/component.h"
#include "platform/platform_service.h"

namespace qlor {

/// The layer over the online service. Its members are static and live for the run: it unlocks achievements and
/// writes leaderboard values through the service, and keeps a local mirror of each achievement's state and each
/// board's best in the stored settings (`achievementStorage`, `leaderboardStorage`), so that the screens and later
/// runs know them without the service. It never saves the settings itself. Main thread only.
class PlatformServicePlug final : public Component {
public:
    enum class Achievement {
        Undefined,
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
        ExceptionalServiceMedal,
    };
    enum class Leaderboard {
        Undefined,
        FinalApproach,
        FullApproach,
        ConsecutiveSafeLandings,
        ConsecutiveGoodLandings,
        ConsecutivePerfectLandings,
        AverageFinalApproach,
        AverageFullApproaches,
    };
    using AchievementState = QlorSettings::AchievementState;

    /// The service that requests go to; none until the main scene has made one.
    static std::shared_ptr<PlatformService>& Service();

    /// "ACHIEVEMENT_PILOT" and the like. Throws OutOfRangeError for a value outside 1..15.
    static std::string_view ResolveAchievement(Achievement achievement);
    /// Exact; Undefined for an unknown or empty name.
    static Achievement ResolveAchievement(std::string_view apiName);
    /// "LEADERBOARD_FINAL_APPROACH" and the like. Throws OutOfRangeError for a value outside 1..7.
    static std::string_view ResolveLeaderboard(Leaderboard leaderboard);
    static Leaderboard ResolveLeaderboard(std::string_view apiName);

    /// The local mirrors. Outside the tables a write does nothing and a read gives LOCKED or 0.
    static void SetAchievementState(Achievement achievement, AchievementState state);
    static AchievementState GetAchievementState(Achievement achievement);
    static void SetLeaderboard(Leaderboard leaderboard, int value);
    static int GetLeaderboard(Leaderboard leaderboard);

    /// ISSUED at once, whatever the state was; VERIFIED when the service confirms, ISSUED (and an error logged) when
    /// it refuses or there is no service.
    static void UnlockAchievement(Achievement achievement);
    /// Logs the value; writes it when it beats the local best, which follows once the service confirms.
    static void CommitToLeaderboard(Leaderboard leaderboard, int value);
    /// The seven bests to 0, then the fifteen states to LOCKED. The player's identity stays; nothing is sent.
    static void Reset();

    /// The player of the local service.
    static constexpr const char* kLocalUser = "local-player";

private:
    /// Opens the local service in the data folder, unless a service is already in place.
    void OnCreate() override;
};

}  // namespace qlor
