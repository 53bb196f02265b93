#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/qlor_settings.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "platform/platform_api_names.h"
#include "platform/platform_service.h"

namespace qlor {

/// The layer over the online service. It identifies the player, downloads the player's avatar into a file, mirrors the
/// achievement definitions and the player's progress, fetches the seven boards in four views each, unlocks
/// achievements and writes board values. What it learns lives in static members that the screens read; beside the
/// service it keeps a local mirror of each achievement's state and each board's best in the stored settings
/// (`achievementStorage`, `leaderboardStorage`), so that the screens and later runs know them without the service. It
/// never saves the settings itself.
///
/// The component's only work is its start-up: it opens the local service unless one is in place, initialises it,
/// refreshes everything once, and loads the avatar file whenever its stored path changes. Everything else is static
/// and lasts as long as the engine. Main thread only; the only work elsewhere is the avatar's transfer.
class PlatformServicePlug final : public Component, public PlatformApiNames {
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
    /// The api names are those of `PlatformApiNames`, and this one.
    static constexpr std::string_view ACHIEVEMENT_EXCEPTIONAL_SERVICE_MEDAL = "ACHIEVEMENT_EXCEPTIONAL_SERVICE_MEDAL";

    using AchievementState = QlorSettings::AchievementState;
    using AchievementKind = PlatformService::AchievementKind;

    /// A player: the logged-in one, or the owner of a board's row.
    struct UserData {
        std::uint64_t id = 0;     ///< 0 in a board's rows.
        std::string DisplayName;  ///< The user name when the service has none; empty in a board's rows.
        std::string PlatformID;   ///< The service's unique user name; it finds the player among a board's rows.
        std::string ImageUrl;
        std::string SmallImageUrl;  ///< The logged-in player's falls back to `ImageUrl`.
    };
    using UserPtr = std::shared_ptr<const UserData>;

    struct LeaderboardData {
        std::int32_t Rank = 0;
        std::int64_t Score = 0;
        std::int64_t Timestamp = 0;  ///< Not filled.
        UserPtr User;                ///< Only `PlatformID` and the two addresses, as the service gives them.
    };
    /// Rows are never changed once stored, so that a screen can tell new rows from the ones it shows by identity.
    using LeaderboardRows = std::shared_ptr<const std::vector<LeaderboardData>>;
    /// From api name to the rows of that view's last completed query; null rows after a failed one. A name is absent
    /// until its first query has completed. Readers treat absent and null alike, as an empty board.
    using LeaderboardDictionary = std::map<std::string, LeaderboardRows, std::less<>>;

    struct AchievementData {
        Achievement id = Achievement::Undefined;  ///< Undefined for a name the game does not know.
        AchievementKind Type = AchievementKind::Unknown;
        std::string Name;
        std::uint32_t BitfieldLength = 0;
        std::uint64_t Target = 0;
        bool Unlocked = false;  ///< Set by the progress refresh.
    };

    // The static state that the screens read; only this layer writes it.

    /// The seven api names in display order: the board carousel's pages.
    static constexpr std::array<std::string_view, 7> LEADERBOARDS{LEADERBOARD_FINAL_APPROACH,
                                                                  LEADERBOARD_FULL_APPROACH,
                                                                  LEADERBOARD_CONSECUTIVE_SAFE_LANDINGS,
                                                                  LEADERBOARD_CONSECUTIVE_GOOD_LANDINGS,
                                                                  LEADERBOARD_CONSECUTIVE_PERFECT_LANDINGS,
                                                                  LEADERBOARD_AVERAGE_FINAL_APPROACH,
                                                                  LEADERBOARD_AVERAGE_FULL_APPROACHES};
    /// Rows asked for in each query.
    static constexpr int LEADERBOARD_SIZE = 100;
    /// All players from the top; all players around the logged-in one (from the top when the player has no entry);
    /// the player's friends from the top; and around the player.
    static LeaderboardDictionary& LeaderboardTop100();
    static LeaderboardDictionary& LeaderboardUserCentered();
    static LeaderboardDictionary& LeaderboardFriends();
    static LeaderboardDictionary& LeaderboardFriendsUserCentered();
    /// The service's definitions with their unlock flags; none until a definitions request has succeeded.
    static std::optional<std::vector<AchievementData>>& Achievements();
    /// None until the user request has succeeded, and none again after a failed one.
    static UserPtr& LoggedInUser();
    /// The avatar image; none until an avatar file has been loaded, and none again after a failed user request.
    static std::shared_ptr<Texture>& LoggedInUserTexture();

    /// The service that requests go to; none until the main scene has made one, and then the local one unless a test
    /// has put another in place first.
    static std::shared_ptr<PlatformService>& Service();

    /// Logs "Refresh", awaits `Refresh`, logs "After Refresh". Nobody need await it.
    static Task<> StartAsync();
    /// The user; then, when there is one, the stored identity, the avatar's download and the boards alongside, the
    /// definitions, and after them the progress.
    static Task<> Refresh();
    /// None on error, with a warning; the avatar texture is then dropped.
    static Task<UserPtr> RefreshUser();
    /// Downloads the image at `url` (http or https only, also after redirects) into the avatar file, which it replaces
    /// only with a whole body that decodes as an image, and loads it. Every failure is a warning and keeps the file,
    /// the stored path and the texture as they were.
    static Task<> DownloadAvatarTexture(std::string url);
    /// Issues all 28 queries, then stores each result, in issue order, as it completes.
    static Task<> RefreshLeaderboards();
    /// Null on error, with a warning.
    static Task<LeaderboardRows> RefreshLeaderboard(std::string lb, int size, bool friends, bool centered);
    /// True on success; false, with a warning and nothing changed, on error.
    static Task<bool> RefreshAchievements();
    /// Marks each listed achievement unlocked in `Achievements` and VERIFIED in the mirror.
    static Task<bool> RefreshAchievementProgress();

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
    /// Logs the value; writes it when it beats the local best, which rises to it once the service confirms (and
    /// never falls when an earlier, larger write is confirmed after it).
    static void CommitToLeaderboard(Leaderboard leaderboard, int value);
    /// The seven bests to 0, then the fifteen states to LOCKED. The player's identity stays; nothing is sent.
    static void Reset();
    /// Takes over the player's score from the friends-centred rows of `lb` when it beats the local best.
    static void SyncLeaderboard(std::string_view lb);
    /// The index of the logged-in player's first row, or -1.
    static int GetUserLeaderboardIndex(const LeaderboardRows& lb);
    /// Ends once the user, the avatar texture and the definitions (none, or some) are there, or after about 15.1 s.
    static Task<> WaitForInitialization();

    /// The avatar file of the player with that id, in the data folder. Only the number reaches the name.
    static Path AvatarFile(std::uint64_t id);

private:
    /// Opens the local service unless one is in place, initialises it and listens to the avatar's path.
    void OnCreate() override;
    void OnDestroy() override;
    /// Loads the avatar file at `path` into the texture; a missing, unreadable or undecodable file is a warning.
    static void LoadAvatarTexture(const std::string& path);

    Listener<std::string> mAvatarListener;
};

}  // namespace qlor
