#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace qlor {

/// The online service behind the platform layer, as the layer speaks to it. Every request returns at once and
/// completes later, on the main thread, by calling its one completion exactly once; an empty error text means success.
/// The game's own service is local (LocalPlatformService); tests put slow or failing ones in its place.
class PlatformService {
public:
    using Completion = std::function<void(const std::string& error)>;

    virtual ~PlatformService() = default;

    /// Writes the player's entry on the board of that api name, whether or not it is better than the one before.
    virtual void WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) = 0;
    /// Marks the achievement of that api name unlocked for the player; unlocking it again succeeds.
    virtual void UnlockAchievement(const std::string& achievement, Completion done) = 0;
};

}  // namespace qlor
