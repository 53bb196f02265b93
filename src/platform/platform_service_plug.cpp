#include "platform/platform_service_plug.h"

#include <array>

#include "app/settings/data_binding.h"
#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/engine.h"
#include "platform/local_platform_service.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using Records = QlorSettings::Achievements;
using Bests = QlorSettings::Leaderboard;

struct AchievementEntry {
    std::string_view apiName;
    GuardedSetting<QlorSettings::AchievementState> Records::*state;
};

constexpr std::array<AchievementEntry, 15> kAchievements{{
    {"ACHIEVEMENT_DAREDEVIL", &Records::daredevil},
    {"ACHIEVEMENT_STUNT_PILOT", &Records::stuntPilot},
    {"ACHIEVEMENT_DISTINGUISHED_SERVICE_MEDAL", &Records::distinguishedServiceMedal},
    {"ACHIEVEMENT_EXCEPTIONAL_ACHIEVEMENT_MEDAL", &Records::exceptionalAchievementMedal},
    {"ACHIEVEMENT_EXCEPTIONAL_BRAVERY_MEDAL", &Records::exceptionalBraveryMedal},
    {"ACHIEVEMENT_MASTER_ASTRONAUT_BADGE", &Records::masterAstronautBadge},
    {"ACHIEVEMENT_SENIOR_ASTRONAUT_BADGE", &Records::seniorAstronautBadge},
    {"ACHIEVEMENT_ASTRONAUT_BADGE", &Records::astronautBadge},
    {"ACHIEVEMENT_GOLD_GRADE_ASTRONAUT_PIN", &Records::goldGradeAstronautPin},
    {"ACHIEVEMENT_SILVER_GRADE_ASTRONAUT_PIN", &Records::silverGradeAstronautPin},
    {"ACHIEVEMENT_SPACE_FLIGHT_MEDAL", &Records::spaceFlightMedal},
    {"ACHIEVEMENT_COMMANDER", &Records::commander},
    {"ACHIEVEMENT_PILOT", &Records::pilot},
    {"ACHIEVEMENT_ASTRONAUT_CANDIDATE", &Records::astronautCandidate},
    {"ACHIEVEMENT_EXCEPTIONAL_SERVICE_MEDAL", &Records::exceptionalServiceMedal},
}};

struct LeaderboardEntry {
    std::string_view apiName;
    GuardedSetting<int> Bests::*best;
};

constexpr std::array<LeaderboardEntry, 7> kLeaderboards{{
    {"LEADERBOARD_FINAL_APPROACH", &Bests::finalApproach},
    {"LEADERBOARD_FULL_APPROACH", &Bests::fullApproach},
    {"LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS", &Bests::consecutiveSafeLandings},
    {"LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS", &Bests::consecutiveGoodLandings},
    {"LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS", &Bests::consecutivePerfectLandings},
    {"LEADERBOARD_AVERAGE_FINAL_APPROACH", &Bests::averageFinalApproach},
    {"LEADERBOARD_AVERAGE_FULL_APPROACHES", &Bests::averageFullApproaches},
}};

/// The table's entry of a value from 1, or null.
template <class Entry, std::size_t N, class Value>
const Entry* EntryOf(const std::array<Entry, N>& table, Value value) {
    const int index = static_cast<int>(value) - 1;
    return index >= 0 && index < static_cast<int>(N) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

template <class Value, class Entry, std::size_t N>
Value ValueOf(const std::array<Entry, N>& table, std::string_view apiName) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].apiName == apiName) return static_cast<Value>(i + 1);
    }
    return Value::Undefined;
}

/// Answers can arrive after the settings are gone, at the end of a run.
QlorSettings* Root() { return DataBinding::GetRootModel<QlorSettings>(); }

const char* const kNoService = "there is no online service";

}  // namespace

void PlatformServicePlug::OnCreate() {
    if (Service()) return;
    try {
        Service() = std::make_shared<LocalPlatformService>(Engine::Get().DataFolder() / LocalPlatformService::kFileName,
                                                           kLocalUser);
    } catch (const FileError& error) {
        LogWarning("[Platform] {0}; boards and achievements are not kept in this run", error);
    }
}

std::shared_ptr<PlatformService>& PlatformServicePlug::Service() {
    return PerEngine<std::shared_ptr<PlatformService>>();
}

std::string_view PlatformServicePlug::ResolveAchievement(Achievement achievement) {
    if (const AchievementEntry* entry = EntryOf(kAchievements, achievement)) return entry->apiName;
    throw OutOfRangeError("_achievement is {0}, outside 1 to 15", static_cast<int>(achievement));
}

Plug::Achievement PlatformServicePlug::ResolveAchievement(std::string_view apiName) {
    return ValueOf<Achievement>(kAchievements, apiName);
}

std::string_view PlatformServicePlug::ResolveLeaderboard(Leaderboard leaderboard) {
    if (const LeaderboardEntry* entry = EntryOf(kLeaderboards, leaderboard)) return entry->apiName;
    throw OutOfRangeError("_leaderboard is {0}, outside 1 to 7", static_cast<int>(leaderboard));
}

Plug::Leaderboard PlatformServicePlug::ResolveLeaderboard(std::string_view apiName) {
    return ValueOf<Leaderboard>(kLeaderboards, apiName);
}

void PlatformServicePlug::SetAchievementState(Achievement achievement, AchievementState state) {
    const AchievementEntry* entry = EntryOf(kAchievements, achievement);
    if (QlorSettings* root = Root(); entry && root) (root->achievementStorage.*entry->state) = state;
}

Plug::AchievementState PlatformServicePlug::GetAchievementState(Achievement achievement) {
    const AchievementEntry* entry = EntryOf(kAchievements, achievement);
    QlorSettings* root = Root();
    return entry && root ? (root->achievementStorage.*entry->state).Get() : AchievementState::LOCKED;
}

void PlatformServicePlug::SetLeaderboard(Leaderboard leaderboard, int value) {
    const LeaderboardEntry* entry = EntryOf(kLeaderboards, leaderboard);
    if (QlorSettings* root = Root(); entry && root) (root->leaderboardStorage.*entry->best) = value;
}

int PlatformServicePlug::GetLeaderboard(Leaderboard leaderboard) {
    const LeaderboardEntry* entry = EntryOf(kLeaderboards, leaderboard);
    QlorSettings* root = Root();
    return entry && root ? (root->leaderboardStorage.*entry->best).Get() : 0;
}

void PlatformServicePlug::UnlockAchievement(Achievement achievement) {
    const std::string apiName(ResolveAchievement(achievement));
    SetAchievementState(achievement, AchievementState::ISSUED);
    const auto done = [achievement](const std::string& error) {
        if (error.empty()) return SetAchievementState(achievement, AchievementState::VERIFIED);
        SetAchievementState(achievement, AchievementState::ISSUED);
        LogError("Achievement: {0}", error);
    };
    if (const std::shared_ptr<PlatformService> service = Service()) return service->UnlockAchievement(apiName, done);
    done(kNoService);
}

void PlatformServicePlug::CommitToLeaderboard(Leaderboard leaderboard, int value) {
    const std::string apiName(ResolveLeaderboard(leaderboard));
    LogInfo("Leaderboard: SET {0} = {1}", apiName, value);
    if (value <= GetLeaderboard(leaderboard)) return;
    const auto done = [leaderboard, value](const std::string& error) {
        if (error.empty()) return SetLeaderboard(leaderboard, value);
        LogError("Leaderboard: {0}", error);
    };
    if (const std::shared_ptr<PlatformService> service = Service()) {
        return service->WriteLeaderboardEntry(apiName, value, done);
    }
    done(kNoService);
}

void PlatformServicePlug::Reset() {
    for (std::size_t i = 1; i <= kLeaderboards.size(); ++i) SetLeaderboard(static_cast<Leaderboard>(i), 0);
    for (std::size_t i = 1; i <= kAchievements.size(); ++i) {
        SetAchievementState(static_cast<Achievement>(i), AchievementState::LOCKED);
    }
}

}  // namespace qlor
