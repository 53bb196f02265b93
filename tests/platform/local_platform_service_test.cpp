/*
 * Runs the service on a real SQLite file in the test's data folder and checks scores, unlocks,
 * definitions and failures. Requests are answered through callbacks in the next frame, so a test
 * calls RunFrames(1) before it looks at the answers that Note() collects. Single() opens a
 * connection of its own to see or change what is on disk. Two services made in turn on the same
 * file show what outlasts a restart, and broken or locked files show how errors reach the
 * callbacks.
 */
#include "platform/local_platform_service.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "support/engine_test.h"

namespace qlor {
namespace {

using Service = LocalPlatformService;
using Filter = PlatformService::LeaderboardFilter;
using Start = PlatformService::LeaderboardStart;

const PlatformService::User kPlayer{.id = 1, .userName = "ada", .displayName = "Ada Lovelace"};

class LocalPlatformServiceTest : public EngineTest {
protected:
    Path File() const { return data.Get() / Service::kFileName; }

    /// Collects answers as text: "ok" or the error.
    PlatformService::Completion Note() {
        return [this](const std::string& error) { answers.push_back(error.empty() ? "ok" : error); };
    }

    /// The board's rows in one view as "rank:score:name", after the next frame.
    std::vector<std::string> Rows(Service& service, const std::string& board, Filter filter, Start start,
                                  int limit = 100) {
        std::vector<std::string> found;
        // The callback writes to a local through a reference, which holds because the frame run
        // below delivers the answer before this function returns.
        service.GetLeaderboardEntries(
            board, limit, filter, start,
            [&](const std::string& error, const std::vector<PlatformService::LeaderboardRow>& rows) {
                EXPECT_EQ(error, "");
                for (const auto& row : rows) {
                    found.push_back(Format("{0}:{1}:{2}", row.rank, row.score, row.userName));
                }
            });
        RunFrames(1);
        return found;
    }

    /// Runs one statement of its own on the file, as another program would.
    std::int64_t Single(const char* sql) {
        sqlite3* database = nullptr;
        EXPECT_EQ(sqlite3_open(File().c_str(), &database), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
        // A statement that yields no row gives -1, which keeps it apart from a count or score of
        // 0. SQLite will not close a connection that still has an open statement, so finalize
        // comes before close.
        const std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(database);
        return value;
    }

    std::vector<std::string> answers;
};

TEST_F(LocalPlatformServiceTest, KeepsTheBestScoreAndTheUnlocksAndAnswersInOrderInTheNextFrame) {
    {
        // The service goes out of scope at the end of this block, so the later checks depend on
        // the file and not on memory.
        Service service(File(), kPlayer);
        // The middle score is the highest, so neither keeping the first nor keeping the last would
        // pass.
        service.WriteLeaderboardEntry("LEADERBOARD_FINAL_APPROACH", 900, Note());
        service.WriteLeaderboardEntry("LEADERBOARD_FINAL_APPROACH", 1100, Note());
        service.WriteLeaderboardEntry("LEADERBOARD_FINAL_APPROACH", 700, Note());
        service.UnlockAchievement("ACHIEVEMENT_PILOT", Note());
        service.UnlockAchievement("ACHIEVEMENT_COMMANDER", Note());
        // The repeated unlock also answers ok, and the progress read below lists the achievement
        // once, in its first place.
        service.UnlockAchievement("ACHIEVEMENT_PILOT", [&](const std::string& error) {
            EXPECT_EQ(answers.size(), 5u) << "in the order asked";
            Note()(error);
        });
        EXPECT_TRUE(answers.empty());
        RunFrames(1);
        EXPECT_EQ(answers, std::vector<std::string>(6, "ok"));
    }
    EXPECT_EQ(Single("SELECT score FROM leaderboard_entries"), 1100) << "already on disk, and the lower 700 kept out";

    Service again(File(), {.id = 1, .userName = "someone-else"});
    std::vector<std::string> progress;
    again.GetAchievementProgress([&](const std::string&, const std::vector<std::string>& names) { progress = names; });
    PlatformService::User user;
    again.GetLoggedInUser([&](const std::string&, const PlatformService::User& found) { user = found; });
    RunFrames(1);
    EXPECT_EQ(progress, (std::vector<std::string>{"ACHIEVEMENT_PILOT", "ACHIEVEMENT_COMMANDER"}));
    EXPECT_EQ(user.id, 1u);
    EXPECT_EQ(user.userName, "ada") << "the recorded player stays, whatever the login";
    EXPECT_EQ(user.displayName, "Ada Lovelace");
    EXPECT_EQ(user.smallImageUrl, "");
}

TEST_F(LocalPlatformServiceTest, EveryViewOfABoardHoldsThePlayerAlone) {
    Service service(File(), kPlayer);
    const Start starts[] = {Start::Top, Start::CentredOnViewer};
    for (const Filter filter : {Filter::All, Filter::Friends}) {
        for (const Start start : starts)
            EXPECT_THAT(Rows(service, "LEADERBOARD_FULL_APPROACH", filter, start), testing::IsEmpty());
    }
    service.WriteLeaderboardEntry("LEADERBOARD_FULL_APPROACH", 4200, Note());
    for (const Filter filter : {Filter::All, Filter::Friends}) {
        for (const Start start : starts) {
            EXPECT_EQ(Rows(service, "LEADERBOARD_FULL_APPROACH", filter, start),
                      std::vector<std::string>{"1:4200:ada"});
        }
    }
    EXPECT_THAT(Rows(service, "LEADERBOARD_FINAL_APPROACH", Filter::All, Start::Top), testing::IsEmpty());
    // A limit of zero gives an empty list and no error.
    EXPECT_THAT(Rows(service, "LEADERBOARD_FULL_APPROACH", Filter::All, Start::Top, 0), testing::IsEmpty());
    // The board name is matched as plain data: SQL inside it finds no board, and the count below
    // shows the table and its one row still there.
    EXPECT_THAT(Rows(service, "'; DROP TABLE leaderboard_entries; --", Filter::All, Start::Top), testing::IsEmpty());
    EXPECT_EQ(Single("SELECT COUNT(*) FROM leaderboard_entries"), 1);
}

TEST_F(LocalPlatformServiceTest, DefinesTheFifteenSimpleAchievementsInTheirOrder) {
    Service service(File(), kPlayer);
    std::vector<PlatformService::AchievementDefinition> definitions;
    service.GetAchievementDefinitions(
        [&](const std::string&, const std::vector<PlatformService::AchievementDefinition>& found) {
            definitions = found;
        });
    RunFrames(1);
    ASSERT_EQ(definitions.size(), 15u);
    EXPECT_EQ(definitions.front().apiName, "ACHIEVEMENT_DAREDEVIL");
    EXPECT_EQ(definitions.back().apiName, "ACHIEVEMENT_EXCEPTIONAL_SERVICE_MEDAL");
    // Secret ones are gathered in definition order, so the comparison checks their order as well
    // as their names.
    std::vector<std::string> secret;
    for (const auto& definition : definitions) {
        EXPECT_EQ(definition.kind, PlatformService::AchievementKind::Simple);
        if (definition.secret) secret.push_back(definition.apiName);
    }
    EXPECT_EQ(secret, (std::vector<std::string>{"ACHIEVEMENT_DAREDEVIL", "ACHIEVEMENT_STUNT_PILOT"}));
}

TEST_F(LocalPlatformServiceTest, AFileItCannotUseIsLeftAsItIsAndEveryRequestSaysWhy) {
    // The temporary service creates a valid file and is gone before the version number is raised
    // past what the service accepts.
    const auto newer = [&] {
        { Service(File(), kPlayer); }
        Single("PRAGMA user_version = 99");
    };
    const auto damaged = [&] { SaveFile(File(), std::string(8192, 'x')); };
    const auto torn = [&] {
        {
            Service service(File(), kPlayer);
            service.WriteLeaderboardEntry("LEADERBOARD_FULL_APPROACH", 4200, Note());
        }
        std::string bytes = ReadFile(File());
        // The first 4096 bytes keep the SQLite header, so the file still passes for a database and
        // the damage lies further in.
        for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
        SaveFile(File(), bytes);
    };
    // A plain file takes the place of the parent folder, so the database file cannot be created
    // and there are no bytes to compare afterwards.
    const auto blocked = [&] { SaveFile(data.Get() / "folder", "a file where the folder should be"); };
    const struct {
        const char* name;
        std::function<void()> prepare;
        Path file;
        const char* why;
    } cases[] = {{"newer", newer, File(), "newer version"},
                 {"damaged", damaged, File(), "not a database"},
                 {"torn", torn, File(), "damaged"},
                 {"blocked", blocked, data.Get() / "folder" / Service::kFileName, "unable to open"}};
    for (const auto& [name, prepare, file, why] : cases) {
        // Removes what the last case left; remove_all does nothing if the file is absent.
        std::filesystem::remove_all(File());
        log.Clear();
        answers.clear();
        prepare();
        // The torn case writes through Note() while preparing. Running a frame and clearing the
        // answers keeps that one out of the three counted below.
        RunFrames(1);
        answers.clear();
        // Read before the service opens the file, so that a change made by merely opening it would
        // be noticed.
        const std::string before = std::filesystem::exists(file) ? ReadFile(file) : "";
        Service service(file, kPlayer);
        EXPECT_THAT(service.OpenError(), testing::AllOf(testing::HasSubstr(file.string()), testing::HasSubstr(why)))
            << name;
        EXPECT_EQ(log.Warnings(file.string()), 1) << name;
        service.Initialize(Note());
        service.WriteLeaderboardEntry("LEADERBOARD_FULL_APPROACH", 5000, Note());
        service.UnlockAchievement("ACHIEVEMENT_PILOT", Note());
        std::string userError;
        service.GetLoggedInUser([&](const std::string& error, const PlatformService::User&) { userError = error; });
        RunFrames(1);
        EXPECT_EQ(answers, std::vector<std::string>(3, service.OpenError())) << name;
        EXPECT_EQ(userError, service.OpenError()) << name;
        if (!before.empty()) {
            EXPECT_EQ(ReadFile(file), before) << name << ": the player's file is untouched";
        }
    }
}

TEST_F(LocalPlatformServiceTest, ALockedFileFailsThatRequestAndTheNextOneTriesAgain) {
    Service service(File(), kPlayer);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    service.WriteLeaderboardEntry("LEADERBOARD_FULL_APPROACH", 5000, Note());
    // The frame runs while the lock is still held, so the first request is answered with the
    // error; the same service object then succeeds without being made again.
    RunFrames(1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    service.WriteLeaderboardEntry("LEADERBOARD_FULL_APPROACH", 5000, Note());
    RunFrames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_THAT(answers[0], testing::AllOf(testing::HasSubstr("locked"), testing::HasSubstr(File().string())));
    EXPECT_EQ(answers[1], "ok");
    EXPECT_EQ(Single("SELECT score FROM leaderboard_entries"), 5000);
}

}  // namespace
}  // namespace qlor
