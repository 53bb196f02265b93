#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qlor {

/// The online service behind the platform layer, as the layer speaks to it. Every request returns at once and
/// completes later, on the main thread, by calling its one completion exactly once; an empty error text means success,
/// and on error the data is empty. The game's own service is local (LocalPlatformService); tests put slow or failing
/// ones in its place.
class PlatformService {
public:
    template <class Data>
    using Answer = std::function<void(const std::string& error, const Data& data)>;
    using Completion = std::function<void(const std::string& error)>;

    /// The player as the service knows them.
    struct User {
        std::uint64_t id = 0;
        std::string userName;  ///< Unique on the service; it names the player's rows.
        std::string displayName;
        std::string imageUrl;
        std::string smallImageUrl;
    };

    enum class AchievementKind { Unknown, Simple, Bitfield, Count };

    struct AchievementDefinition {
        std::string apiName;
        AchievementKind kind = AchievementKind::Simple;
        std::uint32_t bitfieldLength = 0;
        std::uint64_t target = 0;
        bool secret = false;  ///< Its name is not shown while it is locked.
    };

    struct LeaderboardRow {
        std::int32_t rank = 0;  ///< From 1.
        std::int64_t score = 0;
        std::string userName;
        std::string imageUrl;
        std::string smallImageUrl;
    };

    enum class LeaderboardFilter { All, Friends };
    /// `CentredOnViewer` starts from the top when the viewer has no entry.
    enum class LeaderboardStart { Top, CentredOnViewer };

    virtual ~PlatformService() = default;

    /// Makes the service ready; the other requests may be issued before it completes.
    virtual void Initialize(Completion done) = 0;
    virtual void GetLoggedInUser(Answer<User> done) = 0;
    /// Every achievement of the game, in the order the game shows them.
    virtual void GetAchievementDefinitions(Answer<std::vector<AchievementDefinition>> done) = 0;
    /// The api names of the achievements the player has unlocked.
    virtual void GetAchievementProgress(Answer<std::vector<std::string>> done) = 0;
    /// Marks the achievement of that api name unlocked for the player; unlocking it again succeeds.
    virtual void UnlockAchievement(const std::string& achievement, Completion done) = 0;
    /// At most `limit` rows of the board of that api name, best first.
    virtual void GetLeaderboardEntries(const std::string& leaderboard, int limit, LeaderboardFilter filter,
                                       LeaderboardStart start, Answer<std::vector<LeaderboardRow>> done) = 0;
    /// Offers the player's entry on the board of that api name; the board keeps the better of it and the one before.
    virtual void WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) = 0;
};

}  // namespace qlor
