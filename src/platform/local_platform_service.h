#pragma once

#include <string>

#include "engine/core/files.h"
#include "platform/platform_service.h"

struct sqlite3;

namespace qlor {

/// The platform service of this program: one player, with boards, achievements and unlocks kept in an SQLite database
/// in the data folder, made on first use, with no set-up. A request is carried out at once, in one statement that is
/// durable when it returns, and its completion is called in the next frame, in the order of the requests, as an online
/// service would call it later; so quitting loses nothing that was asked.
///
/// The player's file is never deleted, replaced or rewritten from scratch. When it can't be opened, is damaged, or was
/// written by a newer version of the game, it is left as it is, the constructor logs a warning that names it, and every
/// request completes with that error. A request that fails on its own (a locked or unwritable file) completes with the
/// database's message and the file's name, and the next one tries again.
///
/// There is one player and no friends: every board holds at most the player's one row, with rank 1, in each of its
/// views; the friends views hold the player too.
class LocalPlatformService final : public PlatformService {
public:
    /// Opens the database at `file`, making it and its folder when missing. `player` is recorded when the database has
    /// none yet; from then on the recorded one is the player, whatever the login.
    LocalPlatformService(const Path& file, const User& player);
    ~LocalPlatformService() override;
    LocalPlatformService(const LocalPlatformService&) = delete;
    LocalPlatformService& operator=(const LocalPlatformService&) = delete;

    void Initialize(Completion done) override;
    void GetLoggedInUser(Answer<User> done) override;
    void GetAchievementDefinitions(Answer<std::vector<AchievementDefinition>> done) override;
    void GetAchievementProgress(Answer<std::vector<std::string>> done) override;
    void UnlockAchievement(const std::string& achievement, Completion done) override;
    void GetLeaderboardEntries(const std::string& leaderboard, int limit, LeaderboardFilter filter,
                               LeaderboardStart start, Answer<std::vector<LeaderboardRow>> done) override;
    void WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) override;

    /// Why the database can't be used at all, or "".
    const std::string& OpenError() const { return mOpenError; }

    /// The player of this computer: id 1, named after the login, with the account's full name where it has one. It
    /// has no picture address: the screens show the default avatar.
    static User LocalPlayer();

    /// The game's achievements, in the order they are shown.
    static const std::vector<AchievementDefinition>& Definitions();

    /// The database's file name in the data folder.
    static constexpr const char* kFileName = "records.sqlite";
    /// Written to the file's user version. A file of a later version is not touched.
    static constexpr int kSchemaVersion = 1;

private:
    void Open(const User& player);
    /// Why the open database can't be used (damaged, or newer than this game), or "".
    std::string Unusable() const;
    /// Runs one statement that returns no rows; gives the error text, or "".
    std::string Run(const char* sql, const std::string& text, std::int64_t number);
    /// The database's message, with the file's name.
    std::string Failure(const std::string& message) const;

    Path mFile;
    sqlite3* mDatabase = nullptr;
    std::string mOpenError;
};

}  // namespace qlor
