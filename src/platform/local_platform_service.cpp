#include "platform/local_platform_service.h"

#include <filesystem>

#include <sqlite3.h>

#include "engine/core/error.h"
#include "engine/task/task.h"
#include "foundation/task_utils.h"

namespace qlor {
namespace {

constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    CREATE TABLE IF NOT EXISTS leaderboard_entries (
        leaderboard TEXT NOT NULL, user_id TEXT NOT NULL, score INTEGER NOT NULL, written_at INTEGER NOT NULL,
        PRIMARY KEY (leaderboard, user_id));
    CREATE TABLE IF NOT EXISTS achievement_unlocks (
        achievement TEXT NOT NULL, user_id TEXT NOT NULL, unlocked_at INTEGER NOT NULL,
        PRIMARY KEY (achievement, user_id));
)";

/// Calls `done` in the next frame, as the service's answer.
void CompleteLater(PlatformService::Completion done, std::string error) {
    TaskUtils::WrapCoroutine([](PlatformService::Completion done, std::string error) -> Task<> {
        co_await NextFrame();
        done(error);
    }(std::move(done), std::move(error)));
}

}  // namespace

LocalPlatformService::LocalPlatformService(const Path& file, std::string userId)
    : mFile(file), mUserId(std::move(userId)) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (sqlite3_open(file.c_str(), &mDatabase) != SQLITE_OK) {
        const std::string message = mDatabase ? sqlite3_errmsg(mDatabase) : "out of memory";
        sqlite3_close(mDatabase);
        throw FileError("Can't open the records {0}: {1}", file.string(), message);
    }
    sqlite3_busy_timeout(mDatabase, 2000);
    char* error = nullptr;
    if (sqlite3_exec(mDatabase, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(mDatabase);
        throw FileError("The records {0} can't be used: {1}", file.string(), message);
    }
}

LocalPlatformService::~LocalPlatformService() { sqlite3_close(mDatabase); }

void LocalPlatformService::WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) {
    CompleteLater(std::move(done),
                  Run("INSERT INTO leaderboard_entries VALUES (?1, ?2, ?3, strftime('%s', 'now')) "
                      "ON CONFLICT (leaderboard, user_id) DO UPDATE SET score = ?3, written_at = excluded.written_at",
                      leaderboard, mUserId, value));
}

void LocalPlatformService::UnlockAchievement(const std::string& achievement, Completion done) {
    CompleteLater(std::move(done),
                  Run("INSERT OR IGNORE INTO achievement_unlocks VALUES (?1, ?2, strftime('%s', 'now'))", achievement,
                      mUserId, 0));
}

std::string LocalPlatformService::Run(const char* sql, const std::string& first, const std::string& second,
                                      std::int64_t number) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(mDatabase, sql, -1, &statement, nullptr) != SQLITE_OK) return sqlite3_errmsg(mDatabase);
    sqlite3_bind_text(statement, 1, first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, second.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(statement) >= 3) sqlite3_bind_int64(statement, 3, number);
    const int result = sqlite3_step(statement);
    std::string error = result == SQLITE_DONE ? "" : sqlite3_errmsg(mDatabase);
    sqlite3_finalize(statement);
    if (!error.empty()) error = Format("{0} ({1})", error, mFile.string());
    return error;
}

}  // namespace qlor
