#pragma once

#include <memory>
#include <string>

#include "engine/core/files.h"
#include "platform/platform_service.h"

struct sqlite3;

namespace qlor {

/// The platform service of this program: one player, boards and unlocks kept in an SQLite database in the data folder,
/// made on first use, with no set-up. A request is carried out at once, in one transaction that is durable when it
/// commits, and its completion is called in the next frame, as an online service would call it later.
class LocalPlatformService final : public PlatformService {
public:
    /// Opens the database at `file`, making it and its tables when missing. Throws a FileError that names the file when
    /// it can't be opened or is no database of this kind.
    LocalPlatformService(const Path& file, std::string userId);
    ~LocalPlatformService() override;

    void WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) override;
    void UnlockAchievement(const std::string& achievement, Completion done) override;

    /// The database's file name in the data folder.
    static constexpr const char* kFileName = "records.sqlite";

private:
    /// Runs one statement with up to two text and one number parameters; gives the database's message, or "".
    std::string Run(const char* sql, const std::string& first, const std::string& second, std::int64_t number);

    Path mFile;
    std::string mUserId;
    sqlite3* mDatabase = nullptr;
};

}  // namespace qlor
