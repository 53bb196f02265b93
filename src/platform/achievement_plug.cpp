/*
 * Translates achievement and leaderboard values into the names that the platform service knows,
 * and sends them to it. At the start it initializes the service and commits one achievement when
 * the answer comes. Each commit resolves its name before it looks for a service, so a value out of
 * range throws even when there is none, while a valid one is then quietly skipped. The callbacks
 * that need a name hold their own copy, so they do not depend on the locals of a call that has
 * returned.
 */
#include "platform/achievement_plug.h"

#include <array>
#include <string>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "platform/platform_service_plug.h"

namespace qlor {
namespace {

using Plug = AchievementPlug;

// The position in this list is the number of the Achievement value, so the order must match that
// enumeration: 0 gives the daredevil name and 13 the astronaut candidate. Moving an entry would
// unlock a different achievement.
constexpr std::array kAchievements{Plug::ACHIEVEMENT_DAREDEVIL,
                                   Plug::ACHIEVEMENT_STUNT_PILOT,
                                   Plug::ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL,
                                   Plug::ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL,
                                   Plug::ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL,
                                   Plug::ACHIEVEMENT_MASTER_ASTRONAUT_BADGE,
                                   Plug::ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE,
                                   Plug::ACHIEVEMENT_ASTRONAUT_BADGE,
                                   Plug::ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN,
                                   Plug::ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN,
                                   Plug::ACHIEVEMENT_SPACE_FLIGHT_MEDAL,
                                   Plug::ACHIEVEMENT_COMMANDER,
                                   Plug::ACHIEVEMENT_PILOT,
                                   Plug::ACHIEVEMENT_ASTRONAUT_CANDIDATE};
// Indexed by the number of the Leaderboard value in the same way, here from 0 to 6.
constexpr std::array kLeaderboards{Plug::LEADERBOARD_FINAL_APPROACH,
                                   Plug::LEADERBOARD_FULL_APPROACH,
                                   Plug::LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS,
                                   Plug::LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS,
                                   Plug::LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS,
                                   Plug::LEADERBOARD_AVERAGE_FINAL_APPROACH,
                                   Plug::LEADERBOARD_AVERAGE_FULL_APPROACHES};

// N comes from the array, so the permitted range follows the length of the table. With the seven
// leaderboards, 7 throws and the message says "outside 0 to 6".
template <std::size_t N>
std::string_view Resolve(const std::array<std::string_view, N>& names, int value, const char* parameter) {
    // The test for negative values must come before the cast to std::size_t, which would turn -1
    // into a huge index.
    if (value < 0 || value >= static_cast<int>(N)) {
        throw OutOfRangeError("{0} is {1}, outside 0 to {2}", parameter, value, N - 1);
    }
    return names[static_cast<std::size_t>(value)];
}

}  // namespace

std::string_view AchievementPlug::ResolveAchievement(Achievement achievement) {
    return Resolve(kAchievements, static_cast<int>(achievement), "_achievement");
}

std::string_view AchievementPlug::ResolveLeaderboard(Leaderboard leaderboard) {
    return Resolve(kLeaderboards, static_cast<int>(leaderboard), "_leaderboard");
}

void AchievementPlug::OnStart() {
    const std::shared_ptr<PlatformService> service = PlatformServicePlug::Service();
    if (!service) return;
    // The answer may come after this component has been destroyed. The handle then tests false and
    // the commit is left out, where a captured this would dangle.
    const Handle<AchievementPlug> self(this);
    service->Initialize([self](const std::string& error) {
        LogWarning("Service core initialized");
        if (!error.empty()) LogWarning("{0}", error);
        if (self) self->CommitAchievement(Achievement::Pilot);
    });
}

void AchievementPlug::CommitAchievement(Achievement achievement) {
    const std::string apiName(ResolveAchievement(achievement));
    if (const std::shared_ptr<PlatformService> service = PlatformServicePlug::Service()) {
        service->UnlockAchievement(apiName, [apiName](const std::string& error) {
            if (!error.empty()) return LogError("{0}", error);
            LogInfo("{0} unlocked", apiName);
        });
    }
    // The query goes out without waiting for the answer to the unlock request, so its list need
    // not include this achievement yet.
    CheckForAchievmentUpdates(achievement);
}

void AchievementPlug::CheckForAchievmentUpdates(Achievement achievement) {
    const std::string apiName(ResolveAchievement(achievement));
    const std::shared_ptr<PlatformService> service = PlatformServicePlug::Service();
    if (!service) return;
    // A failed request has no entries and says nothing.
    service->GetAchievementProgress([apiName](const std::string& error, const std::vector<std::string>& unlocked) {
        if (!error.empty()) return;
        for (const std::string& entry : unlocked) {
            // The service lists every unlocked name, and only the one asked about is logged;
            // nothing is stored.
            if (entry == apiName) LogWarning("{0} unlocked!", entry);
        }
    });
}

void AchievementPlug::CommitToLeaderboard(Leaderboard leaderboard, int value) {
    // Resolving first makes a bad leaderboard value throw whether or not a service is present.
    const std::string apiName(ResolveLeaderboard(leaderboard));
    if (const std::shared_ptr<PlatformService> service = PlatformServicePlug::Service()) {
        service->WriteLeaderboardEntry(apiName, value, [](const std::string&) {});  // no answer is awaited
    }
}

}  // namespace qlor
