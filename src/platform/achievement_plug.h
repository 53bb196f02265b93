#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "platform/platform_api_names.h"

namespace qlor {

/// An early, smaller form of the platform layer: it starts the service and, once that is done, unlocks `Pilot` and
/// asks for its progress. It keeps no state and mirrors nothing. No scene carries it: it would unlock `Pilot` unearned
/// at every start. It speaks to `PlatformServicePlug::Service()`; without a service it does nothing. Its api names are
/// the constants of `PlatformApiNames`, from ACHIEVEMENT_DAREDEVIL to ACHIEVEMENT_ASTRONAUT_CANDIDATE and the seven
/// boards'.
class AchievementPlug final : public Component, public PlatformApiNames {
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
