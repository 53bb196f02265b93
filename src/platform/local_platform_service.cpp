/*
 * Keeps one player's boards and achievements in an SQLite file and answers each request in a later
 * frame. The constructor runs Open, which checks the file and then, in one transaction, makes the
 * tables, records the player and writes the achievement definitions; when that fails the database
 * is closed and mOpenError holds the reason. A request that needs the tables first looks at
 * mDatabase and answers with mOpenError when it is null. Otherwise it runs its SQL through a
 * Statement on the calling thread and hands the finished result to CompleteLater, so the file is
 * already changed when the caller gets control back.
 */
#include "platform/local_platform_service.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/task/task.h"
#include "foundation/task_utils.h"
#include "platform/platform_service_plug.h"

namespace qlor {
namespace {

/// The player's key in every table.
constexpr const char* kPlayerKey = "local-player";
// Statements run on the calling thread, so this wait for another connection's lock is also roughly
// how long one locked request can hold up a frame.
constexpr int kBusyMilliseconds = 250;

// IF NOT EXISTS lets this run at every start without touching rows already there; it also means
// that an edited column list has no effect on a table that exists. The two-column primary keys
// allow one score per player and board and one unlock per player and achievement, and the conflict
// clauses of the INSERT statements below depend on them.
constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS players (
        user_id TEXT PRIMARY KEY, id INTEGER NOT NULL, user_name TEXT NOT NULL, display_name TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS leaderboard_entries (
        leaderboard TEXT NOT NULL, user_id TEXT NOT NULL, score INTEGER NOT NULL, written_at INTEGER NOT NULL,
        PRIMARY KEY (leaderboard, user_id));
    CREATE TABLE IF NOT EXISTS achievement_unlocks (
        achievement TEXT NOT NULL, user_id TEXT NOT NULL, unlocked_at INTEGER NOT NULL,
        PRIMARY KEY (achievement, user_id));
    CREATE TABLE IF NOT EXISTS achievement_definitions (
        api_name TEXT PRIMARY KEY, position INTEGER NOT NULL, kind INTEGER NOT NULL, bitfield_length INTEGER NOT NULL,
        target INTEGER NOT NULL, secret INTEGER NOT NULL);
)";

/// Rows of one board with their rank and place, best first; the earlier of two equal scores goes first. ?1 board,
/// ?2 friends only, ?3 the viewer, ?4 centred on the viewer, ?5 the most rows.
constexpr const char* kLeaderboardRows = R"(
    WITH ranked AS (
        SELECT RANK() OVER (ORDER BY score DESC) AS rank, score, user_name, user_id,
               ROW_NUMBER() OVER (ORDER BY score DESC, written_at, user_id) AS place
        FROM leaderboard_entries JOIN players USING (user_id)
        WHERE leaderboard = ?1 AND (?2 = 0 OR user_id = ?3))
    SELECT rank, score, user_name FROM ranked
    WHERE place > CASE WHEN ?4 = 0 THEN 0
                       ELSE max(0, coalesce((SELECT place FROM ranked WHERE user_id = ?3), 1) - 1 - ?5 / 2) END
    ORDER BY place LIMIT ?5
)";

/// One prepared statement, finalised when it goes.
class Statement {
public:
    // Only the first statement in `sql` is compiled, so text with several, such as the schema, has
    // to go through sqlite3_exec. After a failed prepare the binding and stepping calls do
    // nothing, so a caller can chain them and look at Ok or Error once at the end.
    Statement(sqlite3* database, const char* sql)
        : mDatabase(database), mOk(sqlite3_prepare_v2(database, sql, -1, &mStatement, nullptr) == SQLITE_OK) {
        if (!mOk) mError = sqlite3_errmsg(database);
    }
    // A failed prepare leaves the handle null, which sqlite3_finalize accepts.
    ~Statement() { sqlite3_finalize(mStatement); }
    // A copy would finalise the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text, so a
    // temporary string may be gone before Next runs.
    Statement& Bind(int index, const std::string& text) {
        return Check(mOk && sqlite3_bind_text(mStatement, index, text.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK);
    }
    Statement& Bind(int index, std::int64_t number) {
        return Check(mOk && sqlite3_bind_int64(mStatement, index, number) == SQLITE_OK);
    }
    // Run asks this before it binds, because binding an index the SQL doesn't have is an error and
    // would mark the statement as failed.
    int Parameters() const { return mOk ? sqlite3_bind_parameter_count(mStatement) : 0; }

    /// True while there is a row; afterwards `Ok` tells whether the statement ran to its end.
    bool Next() {
        // Stepping a finished statement would start it over, which for an INSERT means running it
        // again; mDone prevents that.
        if (!mOk || mDone) return false;
        const int result = sqlite3_step(mStatement);
        mDone = result != SQLITE_ROW;
        Check(result == SQLITE_ROW || result == SQLITE_DONE);
        return result == SQLITE_ROW;
    }
    bool Ok() const { return mOk; }
    /// The database's message for the first failure.
    const std::string& Error() const { return mError; }

    // Columns count from 0, unlike parameters, and may be read only while the last Next gave true.
    std::int64_t Number(int column) const { return sqlite3_column_int64(mStatement, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
        // A NULL column comes back as a null pointer, from which no std::string can be built.
        return text ? text : "";
    }

private:
    // Once mOk is false it stays false, and mError is written only on the change from true to
    // false, so a later failure doesn't hide the first cause. The message is read at once because
    // the next call on the connection may replace it.
    Statement& Check(bool ok) {
        if (mOk && !ok) mError = sqlite3_errmsg(mDatabase);
        mOk = mOk && ok;
        return *this;
    }

    sqlite3* mDatabase;
    // Must stay declared before mOk: members are initialised in this order, and the prepare that
    // gives mOk its value also stores the handle here. The other way round, this initialiser would
    // overwrite the handle with null.
    sqlite3_stmt* mStatement = nullptr;
    bool mOk;
    bool mDone = false;
    std::string mError;
};

/// Calls `done` in the next frame, as the service's answer. Answers issued in one frame come in their order.
template <class... Data>
void CompleteLater(std::function<void(const std::string&, const Data&...)> done, std::string error, Data... data) {
    // The lambda takes everything as parameters and captures nothing. A coroutine keeps its
    // parameters in its own frame, whereas captures would live in the lambda object, which is
    // destroyed at the end of this statement, before the next frame. Nothing here refers to the
    // service, so an answer can still arrive after it is destroyed.
    TaskUtils::WrapCoroutine(
        [](std::function<void(const std::string&, const Data&...)> done, std::string error, Data... data) -> Task<> {
            co_await NextFrame();
            done(error, data...);
        }(std::move(done), std::move(error), std::move(data)...));
}

// Tries the account, then USER, then a fixed name, because GetLoggedInUser takes an empty user
// name to mean that there is no player. getpwuid hands out a buffer that a later call may
// overwrite, so the text is returned as a copy.
std::string LoginName() {
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_name && *account->pw_name) {
        return account->pw_name;
    }
    const char* user = std::getenv("USER");
    return user && *user ? user : "Pilot";
}

/// The first field of the account's comment, which by custom holds the full name.
std::string FullName() {
    const passwd* account = getpwuid(geteuid());
    if (!account || !account->pw_gecos) return "";
    const std::string comment = account->pw_gecos;
    // "Test Pilot,Room 4" has its comma at 10 and gives "Test Pilot"; without a comma, find gives
    // npos and the whole text is kept.
    return comment.substr(0, comment.find(','));
}

}  // namespace

LocalPlatformService::LocalPlatformService(const Path& file, const User& player) : mFile(file) {
    Open(player);
    if (mOpenError.empty()) return;
    LogWarning("[PLATFORM] {0}; the file is left as it is, and boards and achievements are not kept in this run",
               mOpenError);
    // A failed open usually still yields a handle that has to be closed. Requests then test
    // mDatabase for null, so it must not keep the closed handle.
    sqlite3_close(mDatabase);
    mDatabase = nullptr;
}

// sqlite3_close refuses while a statement is not finalised; every Statement is a local of the
// method that runs it, so none is left by now.
LocalPlatformService::~LocalPlatformService() { sqlite3_close(mDatabase); }

void LocalPlatformService::Open(const User& player) {
    std::error_code ignored;
    // A folder that can't be made is not reported here, since the open that follows fails and
    // gives the reason.
    std::filesystem::create_directories(mFile.parent_path(), ignored);
    const auto fail = [&](const std::string& why) {
        mOpenError = Format("The records {0} can't be used: {1}", mFile.string(), why);
    };
    if (sqlite3_open_v2(mFile.c_str(), &mDatabase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return fail(mDatabase ? sqlite3_errmsg(mDatabase) : "out of memory");
    }
    // Set before the first statement, so that the checks below wait for a lock too.
    sqlite3_busy_timeout(mDatabase, kBusyMilliseconds);

    // Has to come before the first write, or a damaged or newer file would be changed.
    if (const std::string why = Unusable(); !why.empty()) return fail(why);

    char* message = nullptr;
    if (sqlite3_exec(mDatabase, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; BEGIN IMMEDIATE;", nullptr,
                     nullptr, &message) != SQLITE_OK ||
        sqlite3_exec(mDatabase, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to the caller, so it is copied and then freed. A transaction still
        // open at this return is rolled back when the constructor closes the connection.
        const std::string why = message ? message : sqlite3_errmsg(mDatabase);
        sqlite3_free(message);
        return fail(why);
    }
    Statement record(mDatabase, "INSERT OR IGNORE INTO players VALUES (?1, ?2, ?3, ?4)");
    record.Bind(1, std::string(kPlayerKey))
        .Bind(2, static_cast<std::int64_t>(player.id))
        .Bind(3, player.userName)
        .Bind(4, player.displayName)
        .Next();
    std::string error = record.Error();
    for (std::size_t i = 0; i < Definitions().size() && error.empty(); ++i) {
        const AchievementDefinition& definition = Definitions()[i];
        // REPLACE, unlike the IGNORE used for the player, brings an existing file in line with
        // Definitions() at every start, so a changed position or secrecy takes effect.
        Statement define(mDatabase, "INSERT OR REPLACE INTO achievement_definitions VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        define.Bind(1, definition.apiName)
            .Bind(2, static_cast<std::int64_t>(i))
            .Bind(3, static_cast<std::int64_t>(definition.kind))
            .Bind(4, static_cast<std::int64_t>(definition.bitfieldLength))
            .Bind(5, static_cast<std::int64_t>(definition.target))
            .Bind(6, std::int64_t{definition.secret});
        define.Next();
        error = define.Error();
    }
    if (error.empty()) error = Run(Format("PRAGMA user_version = {0}", kSchemaVersion).c_str(), "", 0);
    if (error.empty()) error = Run("COMMIT", "", 0);
    if (!error.empty()) {
        // A failed COMMIT can leave the transaction open. The result is not examined, because
        // `error` already holds the first cause.
        sqlite3_exec(mDatabase, "ROLLBACK", nullptr, nullptr, nullptr);
        fail(error);
    }
}

std::string LocalPlatformService::Unusable() const {
    // Opening reads nothing yet, so this is the first real read, and a file that is no database
    // fails here. A new file has version 0 and passes, as does 1; 2 is refused.
    Statement version(mDatabase, "PRAGMA user_version");
    if (!version.Next()) return version.Error();
    if (version.Number(0) > kSchemaVersion) {
        return Format("it was written by a newer version of the game (records version {0})", version.Number(0));
    }
    Statement check(mDatabase, "PRAGMA quick_check");
    if (!check.Next()) return check.Error();
    std::string verdict = check.Text(0);
    if (verdict == "ok") return "";
    constexpr std::size_t kMostShown = 160;
    // The verdict can run over several lines, and it has to fit into one log message.
    std::ranges::replace(verdict, '\n', ' ');
    return "it is damaged (" + verdict.substr(0, kMostShown) + ")";
}

LocalPlatformService::User LocalPlatformService::LocalPlayer() {
    return {.id = 1, .userName = LoginName(), .displayName = FullName()};
}

const std::vector<PlatformService::AchievementDefinition>& LocalPlatformService::Definitions() {
    static const std::vector<AchievementDefinition> kDefinitions = [] {
        std::vector<AchievementDefinition> definitions;
        // Every achievement the game knows, in the order of its values.
        using Achievement = PlatformServicePlug::Achievement;
        // Values start at 1, and ResolveAchievement throws for 0. Value 1 lands at index 0, and
        // that index becomes the position stored in the database. An achievement added after the
        // last one needs this bound moved.
        for (int value = 1; value <= static_cast<int>(Achievement::ExceptionalServiceMedal); ++value) {
            const std::string_view name = PlatformServicePlug::ResolveAchievement(static_cast<Achievement>(value));
            definitions.push_back({.apiName = std::string(name)});
        }
        // A barrel roll on final and a landing on a minimum-energy entry with no HUD are surprises worth keeping.
        definitions[0].secret = definitions[1].secret = true;
        return definitions;
    }();
    return kDefinitions;
}

// The constructor has done the work already; this only reports how it went.
void LocalPlatformService::Initialize(Completion done) { CompleteLater(std::move(done), mOpenError); }

void LocalPlatformService::GetLoggedInUser(Answer<User> done) {
    if (!mDatabase) return CompleteLater(std::move(done), mOpenError, User{});
    Statement query(mDatabase, "SELECT id, user_name, display_name FROM players WHERE user_id = ?1");
    User user;
    if (query.Bind(1, std::string(kPlayerKey)).Next()) {
        user = {
            .id = static_cast<std::uint64_t>(query.Number(0)), .userName = query.Text(1), .displayName = query.Text(2)};
    }
    // Tested before the name, so that a failed read gives SQLite's message and not a report of a
    // missing player.
    if (!query.Ok()) return CompleteLater(std::move(done), Failure(query.Error()), User{});
    if (user.userName.empty())
        return CompleteLater(std::move(done), Format("No player in {0}", mFile.string()), User{});
    CompleteLater(std::move(done), std::string(), user);
}

void LocalPlatformService::GetAchievementDefinitions(Answer<std::vector<AchievementDefinition>> done) {
    using Definitions = std::vector<AchievementDefinition>;
    if (!mDatabase) return CompleteLater(std::move(done), mOpenError, Definitions{});
    Statement query(
        mDatabase,
        "SELECT api_name, kind, bitfield_length, target, secret FROM achievement_definitions ORDER BY position");
    Definitions definitions;
    while (query.Next()) {
        definitions.push_back({.apiName = query.Text(0),
                               .kind = static_cast<AchievementKind>(query.Number(1)),
                               .bitfieldLength = static_cast<std::uint32_t>(query.Number(2)),
                               .target = static_cast<std::uint64_t>(query.Number(3)),
                               .secret = query.Number(4) != 0});
    }
    // Next gives false both at the end and on an error. Rows read before an error are dropped,
    // because an answer with an error carries no data.
    if (!query.Ok()) return CompleteLater(std::move(done), Failure(query.Error()), Definitions{});
    CompleteLater(std::move(done), std::string(), std::move(definitions));
}

void LocalPlatformService::GetAchievementProgress(Answer<std::vector<std::string>> done) {
    using Names = std::vector<std::string>;
    if (!mDatabase) return CompleteLater(std::move(done), mOpenError, Names{});
    // unlocked_at holds whole seconds, so rowid settles the order of two unlocks within the same
    // second.
    Statement query(mDatabase,
                    "SELECT achievement FROM achievement_unlocks WHERE user_id = ?1 ORDER BY unlocked_at, rowid");
    query.Bind(1, std::string(kPlayerKey));
    Names names;
    while (query.Next()) names.push_back(query.Text(0));
    if (!query.Ok()) return CompleteLater(std::move(done), Failure(query.Error()), Names{});
    CompleteLater(std::move(done), std::string(), std::move(names));
}

void LocalPlatformService::UnlockAchievement(const std::string& achievement, Completion done) {
    if (!mDatabase) return CompleteLater(std::move(done), mOpenError);
    // IGNORE lets a repeated unlock succeed and keeps the time of the first. The player's key is
    // written out in the SQL and must equal kPlayerKey, by which the reads select.
    CompleteLater(std::move(done),
                  Run("INSERT OR IGNORE INTO achievement_unlocks VALUES (?1, 'local-player', strftime('%s', 'now'))",
                      achievement, 0));
}

void LocalPlatformService::GetLeaderboardEntries(const std::string& leaderboard, int limit, LeaderboardFilter filter,
                                                 LeaderboardStart start, Answer<std::vector<LeaderboardRow>> done) {
    using Rows = std::vector<LeaderboardRow>;
    if (!mDatabase) return CompleteLater(std::move(done), mOpenError, Rows{});
    // Centred with a limit of 100, a viewer at place 80 gives 80 - 1 - 50 = 29, so places 30 to
    // 129 are returned. At place 10 the sum is negative and becomes 0, which starts from the top.
    Statement query(mDatabase, kLeaderboardRows);
    // SQLite reads a negative LIMIT as no limit at all, so a negative `limit` is raised to 0 and
    // gives no rows.
    query.Bind(1, leaderboard)
        .Bind(2, std::int64_t{filter == LeaderboardFilter::Friends})
        .Bind(3, std::string(kPlayerKey))
        .Bind(4, std::int64_t{start == LeaderboardStart::CentredOnViewer})
        .Bind(5, std::int64_t{std::max(limit, 0)});
    Rows rows;
    while (query.Next()) {
        rows.push_back(
            {.rank = static_cast<std::int32_t>(query.Number(0)), .score = query.Number(1), .userName = query.Text(2)});
    }
    if (!query.Ok()) return CompleteLater(std::move(done), Failure(query.Error()), Rows{});
    CompleteLater(std::move(done), std::string(), std::move(rows));
}

void LocalPlatformService::WriteLeaderboardEntry(const std::string& leaderboard, std::int64_t value, Completion done) {
    if (!mDatabase) return CompleteLater(std::move(done), mOpenError);
    // With 120 stored, an offer of 90 or 120 changes nothing and still succeeds, while 150
    // replaces both score and time. An equal score keeps its earlier time, which decides ties in
    // the board's order.
    CompleteLater(std::move(done),
                  Run("INSERT INTO leaderboard_entries VALUES (?1, 'local-player', ?2, strftime('%s', 'now')) "
                      "ON CONFLICT (leaderboard, user_id) DO UPDATE SET score = excluded.score, "
                      "written_at = excluded.written_at WHERE excluded.score > score",
                      leaderboard, value));
}

std::string LocalPlatformService::Run(const char* sql, const std::string& text, std::int64_t number) {
    Statement statement(mDatabase, sql);
    if (statement.Parameters() >= 1) statement.Bind(1, text);
    if (statement.Parameters() >= 2) statement.Bind(2, number);
    statement.Next();
    return statement.Ok() ? "" : Failure(statement.Error());
}

std::string LocalPlatformService::Failure(const std::string& message) const {
    return Format("{0} ({1})", message, mFile.string());
}

}  // namespace qlor
