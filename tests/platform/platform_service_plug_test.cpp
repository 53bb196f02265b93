/*
 * Drives PlatformServicePlug against two services: a scripted one that queues each request until a
 * test answers it, so that slow, failing and reordered answers can be played out, and the game's
 * own local one, which keeps its records in a file in the test's data folder. Results are read
 * from the plug's static state, from the stored settings and from the captured log. Because that
 * state is static, a fixture sets the service before it adds the component. Tests that skip the
 * start place the user, the texture or the boards there by hand.
 */
#include "platform/platform_service_plug.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/time/time.h"
#include "platform/local_platform_service.h"
#include "platform/scripted_platform_service.h"
#include "support/settings_test.h"
#include "support/web_server.h"

namespace qlor {
namespace {

using Plug = PlatformServicePlug;
using Badge = Plug::Achievement;
using Board = Plug::Leaderboard;
using State = QlorSettings::AchievementState;
using Row = PlatformService::LeaderboardRow;

// The service's name for the board that the plug calls Board::FinalApproach, so a test can write
// through one and read through the other.
constexpr const char* kFinal = "LEADERBOARD_FINAL_APPROACH";

/// Rows as "rank:score:name".
std::vector<std::string> Names(const Plug::LeaderboardRows& rows) {
    std::vector<std::string> names;
    // A null pointer, which is how a failed view is stored, gives the same empty list as a view
    // without rows. A test that must tell the two apart checks the pointer itself.
    for (const auto& row : rows ? *rows : std::vector<Plug::LeaderboardData>{}) {
        names.push_back(Format("{0}:{1}:{2}", row.Rank, row.Score, row.User->PlatformID));
    }
    return names;
}

// Puts the scripted service in the plug but starts no component, so a test can either call StartUp
// or use the plug's static functions alone.
class PlatformServicePlugTest : public SettingsTest {
protected:
    PlatformServicePlugTest() {
        // The member is initialised before this body runs, so the plug gets a live object. The log
        // is cleared last, which keeps the warnings of the first reading out of the counts that
        // tests make.
        Plug::Service() = service;
        ReadRecords();
        log.Clear();
    }

    void StartUp() { SceneObject::Create("Platform").Add<PlatformServicePlug>(); }

    /// A first start resets each guarded record once, with a warning.
    void ReadRecords() {
        // The values are dropped. They are read so that the resets happen here and not in the
        // middle of a test.
        Settings().achievementStorage.ForEachProperty([](const std::string&, SettingsProperty& p) { p.GetValue(); });
        Settings().leaderboardStorage.ForEachProperty([](const std::string&, SettingsProperty& p) { p.GetValue(); });
    }

    // The test keeps its own reference to the object that the plug uses, to script its answers and
    // inspect its requests.
    std::shared_ptr<ScriptedPlatformService> service = std::make_shared<ScriptedPlatformService>();
};

TEST_F(PlatformServicePlugTest, StartsUpAndRefreshesWhetherOrNotTheInitialisationSucceeds) {
    // Both rounds must reach the same end, since a failed initialisation is logged but doesn't
    // stop the refresh. The log is cleared per round, so the counts below hold for one start.
    for (const std::string initError : {"", "no headset account"}) {
        log.Clear();
        service->errors = {{"initialize", initError}};
        service->user = {.id = 7, .userName = "ada", .displayName = initError.empty() ? "Ada L." : ""};
        // The second name belongs to no known badge, so its entry ends up as Badge::Undefined
        // instead of being dropped.
        service->definitions = {{.apiName = "ACHIEVEMENT_PILOT"}, {.apiName = "ACHIEVEMENT_NEW_ONE"}};
        // Three names are unlocked but only two have definitions. The list of achievements follows
        // the definitions and their order, hence two entries below, while the stored states follow
        // the progress, hence a verified Commander.
        service->progress = {"ACHIEVEMENT_NEW_ONE", "ACHIEVEMENT_PILOT", "ACHIEVEMENT_COMMANDER"};
        StartUp();
        EXPECT_EQ(service->Pending(), std::vector<std::string>{"initialize"});
        // Starting issues this one request. The user is asked for only after its answer.
        service->Answer("initialize");
        EXPECT_EQ(log.Infos("[PLATFORM] Service core initialized"), 1) << "whatever the outcome";
        EXPECT_EQ(log.Warnings("no headset account"), initError.empty() ? 0 : 1);
        EXPECT_EQ(service->Pending(), std::vector<std::string>{"user"}) << "the refresh starts either way";
        service->Answer("user");
        const Plug::UserPtr user = Plug::LoggedInUser();
        ASSERT_TRUE(user);
        EXPECT_EQ(Settings().achievementStorage.platformId.Get(), "ada");
        EXPECT_EQ(Settings().achievementStorage.userName.Get(), initError.empty() ? "Ada L." : "ada")
            << "an empty display name falls back to the user name";
        std::vector<std::string> pending = service->Pending();
        // Seven boards in four views each (everyone or friends, plain or centred on the player)
        // make 28 row requests, and the definitions are the one more.
        EXPECT_EQ(pending.size(), 28u + 1u);
        EXPECT_EQ(pending.back(), "definitions") << "progress waits for the definitions";
        // Answering the definitions issues the progress request, which this call answers too, as
        // it goes on until the queue is empty.
        service->AnswerAll();
        EXPECT_EQ(log.Infos("After Refresh"), 1);
        ASSERT_TRUE(Plug::Achievements());
        const auto& achievements = *Plug::Achievements();
        ASSERT_EQ(achievements.size(), 2u);
        EXPECT_EQ(achievements[0].id, Badge::Pilot);
        EXPECT_EQ(achievements[1].id, Badge::Undefined);
        EXPECT_TRUE(achievements[0].Unlocked && achievements[1].Unlocked);
        EXPECT_EQ(Plug::GetAchievementState(Badge::Pilot), State::VERIFIED);
        EXPECT_EQ(Plug::GetAchievementState(Badge::Commander), State::VERIFIED) << "even without a definition";
        EXPECT_EQ(Plug::LeaderboardTop100().size(), 7u);
    }
    // Gathered over both rounds, so every row request of either start asked for 100 rows.
    EXPECT_THAT(service->limits, testing::Each(100));
}

TEST_F(PlatformServicePlugTest, AFailedUserRequestEndsTheRefreshAndKeepsTheStoredIdentity) {
    Settings().achievementStorage.platformId = std::string("ada");
    // A picture that is already there goes when the user request fails, unlike the id in the
    // settings, which stays.
    Plug::LoggedInUserTexture() = std::make_shared<Texture>(Image(2, 2));
    service->errors = {{"user", "signed out"}};
    StartUp();
    service->AnswerAll();
    EXPECT_EQ(log.Warnings("signed out"), 1);
    EXPECT_FALSE(Plug::LoggedInUser());
    EXPECT_FALSE(Plug::LoggedInUserTexture());
    EXPECT_EQ(Settings().achievementStorage.platformId.Get(), "ada");
    // The map holds no board at all, not even one with a null view: the refresh ended before any
    // rows were stored.
    EXPECT_TRUE(Plug::LeaderboardTop100().empty());
    EXPECT_FALSE(Plug::Achievements());
}

TEST_F(PlatformServicePlugTest, StoresBoardsInIssueOrderAndAFailedViewEmptiesThatViewOnly) {
    Plug::LoggedInUser() = std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = "ada"});
    // The key is the board and the view, in the form in which the service builds it. Views that
    // are not listed answer with no rows.
    service->rows[Format("{0} all", kFinal)] = {{.rank = 1, .score = 5000, .userName = "bob"},
                                                {.rank = 2, .score = 4000, .userName = "ada"}};
    service->rows[Format("{0} friends centred", kFinal)] = {{.rank = 1, .score = 4000, .userName = "ada"}};
    Task<> refresh = Plug::RefreshLeaderboards();
    // This answer arrives while earlier queries are still open, so the plug has to hold it back
    // until their rows are stored.
    service->Answer("rows LEADERBOARD_AVERAGE_FULL_APPROACHES friends centred");
    EXPECT_TRUE(Plug::LeaderboardFriendsUserCentered().empty()) << "nothing before the first query is stored";
    // Newest first is the reverse of the issue order, yet each answer must end up under its own
    // board and view.
    service->AnswerAll(true);
    EXPECT_TRUE(refresh.IsDone());
    const Plug::LeaderboardRows top = Plug::LeaderboardTop100().at(kFinal);
    EXPECT_EQ(Names(top), (std::vector<std::string>{"1:5000:bob", "2:4000:ada"}));
    // The index counts from 0 in the list and is not the rank: ada is in the second row, so it is
    // 1 while her rank is 2.
    EXPECT_EQ(Plug::GetUserLeaderboardIndex(top), 1);
    // Rows are scripted with a name and no id, and the user made from one has id 0, so a row's
    // player is told by PlatformID.
    EXPECT_EQ(top->at(1).User->id, 0u);

    // Errors are found by the exact request name, so this one hits the plain view of everyone and
    // not the centred view of the same board.
    service->errors = {{Format("rows {0} all", kFinal), "timed out"}};
    Plug::RefreshLeaderboards();
    service->AnswerAll();
    EXPECT_EQ(log.Warnings("timed out"), 1);
    // The board keeps its key in the map with a null pointer as its value, so at() doesn't throw.
    // Code that reads a board must check the pointer.
    EXPECT_FALSE(Plug::LeaderboardTop100().at(kFinal)) << "the failed view holds no rows";
    EXPECT_EQ(Names(Plug::LeaderboardFriendsUserCentered().at(kFinal)), std::vector<std::string>{"1:4000:ada"});
    EXPECT_NE(Plug::LeaderboardFriendsUserCentered().at(kFinal), nullptr);
    // Null rows count as not found. The same -1 comes back below when the rows are there but
    // nobody is logged in.
    EXPECT_EQ(Plug::GetUserLeaderboardIndex(Plug::LeaderboardTop100().at(kFinal)), -1);
    Plug::LoggedInUser() = nullptr;
    EXPECT_EQ(Plug::GetUserLeaderboardIndex(Plug::LeaderboardFriendsUserCentered().at(kFinal)), -1);
}

TEST_F(PlatformServicePlugTest, SyncTakesOverOnlyABetterScoreOfThePlayersRow) {
    // Fills a board without any request. Bob's 9000 comes first, so taking the top row instead of
    // the player's own would show in the result.
    const auto rows = [](std::int64_t score) {
        return std::make_shared<const std::vector<Plug::LeaderboardData>>(std::vector<Plug::LeaderboardData>{
            {.Rank = 1, .Score = 9000, .User = std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = "bob"})},
            {.Rank = 2,
             .Score = score,
             .User = std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = "ada"})}});
    };
    // Two calls without a player, first with no rows for the board and then with rows, must warn
    // only once about the missing player.
    Plug::SyncLeaderboard(kFinal);
    Plug::LeaderboardFriendsUserCentered()[kFinal] = rows(3000);
    Plug::SyncLeaderboard(kFinal);
    EXPECT_EQ(log.Warnings("No player is logged in"), 1);
    Plug::LoggedInUser() = std::make_shared<Plug::UserData>(Plug::UserData{.PlatformID = "ada"});
    Plug::SetLeaderboard(Board::FinalApproach, 3500);
    Plug::SyncLeaderboard(kFinal);
    EXPECT_EQ(Plug::GetLeaderboard(Board::FinalApproach), 3500) << "a lower service score changes nothing";
    // The score is 4294967296 + 4000 = 4294971296. The log shows it whole, as rank 2 and score
    // beside the old best of 3500, but the stored best has 32 bits, loses the upper part and
    // becomes 4000.
    Plug::LeaderboardFriendsUserCentered()[kFinal] = rows((std::int64_t{1} << 32) + 4000);
    Plug::SyncLeaderboard(kFinal);
    EXPECT_EQ(log.Infos("SYNC ada 2:4294971296 3500"), 1);
    EXPECT_EQ(log.Warnings("SYNC Leaderboard LEADERBOARD_FINAL_APPROACH"), 1);
    EXPECT_EQ(Plug::GetLeaderboard(Board::FinalApproach), 4000) << "cut to 32 bits";
}

TEST_F(PlatformServicePlugTest, OverlappingCommitsKeepTheLargerBest) {
    // Answered in order, the 300 comes last and must not overwrite the 500. Answered backwards,
    // the 500 comes last and must still get through.
    for (const bool backwards : {false, true}) {
        // Sets the best back to 0, or the second round would pass on the 500 left by the first.
        Plug::Reset();
        Plug::CommitToLeaderboard(Board::FullApproach, 500);
        Plug::CommitToLeaderboard(Board::FullApproach, 300);
        // Both writes are open at once, which is the overlap that this test needs.
        EXPECT_EQ(service->Pending().size(), 2u);
        service->AnswerAll(backwards);
        EXPECT_EQ(Plug::GetLeaderboard(Board::FullApproach), 500) << backwards;
    }
}

TEST_F(PlatformServicePlugTest, WaitsForTheUserTheAvatarAndTheDefinitionsAtMostAboutFifteenSeconds) {
    // Runs frames until the wait is over and returns how many seconds passed on the engine's
    // clock.
    const auto waited = [&] {
        const double start = Time::Now();
        const Task<> wait = Plug::WaitForInitialization();
        while (!wait.IsDone()) RunFrames(1);
        return Time::Now() - start;
    };
    // The user and the texture are there, so the empty list alone holds up the wait and drives it
    // to its limit.
    Plug::Achievements() = std::vector<Plug::AchievementData>{};
    Plug::LoggedInUser() = std::make_shared<Plug::UserData>();
    Plug::LoggedInUserTexture() = std::make_shared<Texture>(Image(2, 2));
    const double limit = waited();
    EXPECT_GT(limit, 15.1) << "an empty set of definitions is not ready";
    // A wait of 0.1 s can overshoot by up to one frame of 1/72 s, so 151 of them take between 15.1
    // s and about 17.2 s. The 0.05 is slack.
    EXPECT_LT(limit, 151 * (0.1 + 1.0 / 72) + 0.05) << "151 waits of 0.1 s, each ending on a frame";
    // No list at all is treated unlike an empty one: with the user and the texture present, the
    // wait then ends almost at once.
    Plug::Achievements().reset();
    EXPECT_LT(waited(), 0.05);
}

/// An image of `width` by 1 pixels, as a PNG.
std::string Png(int width) { return EncodePng(Image(width, 1, Color32{200, 100, 50, 255})); }

// Adds a local web server and a logged-in user. A test chooses what /avatar serves by changing
// `body` between downloads.
class AvatarTest : public PlatformServicePlugTest {
protected:
    AvatarTest()
        : server([this](const std::string& request) {
              // Takes the second word of a GET request line. In "GET /avatar HTTP/1.1" the path
              // starts at 4 and the next space is at 11, so 11 - 4 = 7 characters are cut out.
              const std::string path = request.substr(4, request.find(' ', 4) - 4);
              if (path == "/avatar") return WebServer::Answer{WebServer::Response(200, body)};
              // Redirects from http to a file on this machine. A download must fail here and not
              // take that file for the avatar.
              if (path == "/away")
                  return WebServer::Answer{WebServer::Response(302, "", "Location: file:///etc/hostname\r\n")};
              return WebServer::Answer{WebServer::Response(404, "no such picture")};
          }) {
        // Set by hand because the scripted service never gets to answer the requests of StartUp
        // here. The id becomes the name of the picture's file.
        Plug::LoggedInUser() = std::make_shared<Plug::UserData>(Plug::UserData{.id = 123, .PlatformID = "ada"});
        StartUp();
    }

    /// Downloads `url` and runs frames until it has finished.
    void Download(const std::string& url) {
        const Task<> download = Plug::DownloadAvatarTexture(url);
        // The transfer runs in real time, so each frame is followed by a short sleep. The limit
        // makes a stuck download fail the assertion after at least 2 s instead of hanging the
        // test.
        for (int frame = 0; frame < 2000 && !download.IsDone(); ++frame) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(download.IsDone());
        download.Result();
    }

    // Declared before the server, whose handler reads it, so it is built first and destroyed last.
    std::string body = Png(4);
    WebServer server;
};

TEST_F(AvatarTest, ReplacesTheFileOnlyWithAnImageAndReloadsItAfterEachDownload) {
    // Named after the user's id. The ending is .jpg although the server sends a PNG, so loading
    // can't depend on the ending.
    const Path file = data.Get() / "123.jpg";
    Download(server.Url("/avatar"));
    EXPECT_EQ(Settings().achievementStorage.avatarImage.Get(), file.string());
    ASSERT_TRUE(Plug::LoggedInUserTexture());
    EXPECT_EQ(Plug::LoggedInUserTexture()->Width(), 4);

    // The new picture goes into the same file and the setting keeps its value, so the reload can't
    // rely on the path being a different one.
    body = Png(8);
    Download(server.Url("/avatar"));
    ASSERT_TRUE(Plug::LoggedInUserTexture());
    EXPECT_EQ(Plug::LoggedInUserTexture()->Width(), 8) << "the same path is loaded again";

    const std::string good = ReadFile(file);
    body = "<html>not a picture</html>";
    // The failures arise at different points: bytes that are no image, an error status, a
    // redirect, a scheme that isn't accepted and a connection that fails. Each must leave one
    // warning with the address, the old bytes in the file and the texture of width 8.
    const struct {
        std::string url, why;
    } failures[] = {{server.Url("/avatar"), "no image"},
                    {server.Url("/missing"), "404"},
                    {server.Url("/away"), ""},
                    {"file:///etc/hostname", "neither http nor https"},
                    {"http://127.0.0.1:1/avatar", ""}};
    for (const auto& [url, why] : failures) {
        log.Clear();
        Download(url);
        EXPECT_EQ(log.Warnings(Format("download avatar texture from {0} failed with exception", url)), 1) << url;
        EXPECT_EQ(log.Warnings(why), 1) << url;
        EXPECT_EQ(ReadFile(file), good) << url;
        EXPECT_EQ(Plug::LoggedInUserTexture()->Width(), 8) << url;
    }
}

TEST_F(AvatarTest, AMissingOrStrangeFileIsAWarningAndLeavesTheTextureUnset) {
    Plug::LoggedInUserTexture() = nullptr;
    std::filesystem::create_directories(data.Get() / "folder.jpg");
    SaveFile(data.Get() / "broken.jpg", "not a picture");
    // Three kinds of bad path: nothing there, a folder, and a file that can't be decoded.
    for (const char* name : {"gone.jpg", "folder.jpg", "broken.jpg"}) {
        log.Clear();
        // Assigning the path loads the picture at once, so no frame is run before the checks.
        Settings().achievementStorage.avatarImage = (data.Get() / name).string();
        EXPECT_EQ(log.Warnings(name), 1) << name;
        EXPECT_FALSE(Plug::LoggedInUserTexture()) << name;
    }
    // A good file still loads after three bad ones, so a failure doesn't end the plug's attention
    // to the setting.
    SaveFile(data.Get() / "good.jpg", Png(3));
    Settings().achievementStorage.avatarImage = (data.Get() / "good.jpg").string();
    ASSERT_TRUE(Plug::LoggedInUserTexture());
    EXPECT_EQ(Plug::LoggedInUserTexture()->Width(), 3);
}

/// The game's own service, in the test's data folder.
class LocalRecordsTest : public SettingsTest {
protected:
    LocalRecordsTest() { StartUp(); }

    void StartUp() {
        // With no service set, the component starts on the local one. Clearing it also drops the
        // service of an earlier start, which static state would otherwise carry over.
        Plug::Service() = nullptr;
        SceneObject::Create("Platform").Add<PlatformServicePlug>();
        // Nothing is answered by hand here. These frames let the whole start run through, from the
        // initialisation to the boards and the achievements.
        RunFrames(6);
    }
};

TEST_F(LocalRecordsTest, KeepsTheBoardsAndUnlocksOverARestartAndAReset) {
    ASSERT_TRUE(Plug::LoggedInUser());
    EXPECT_EQ(Plug::LoggedInUser()->id, 1u);
    EXPECT_EQ(Settings().achievementStorage.platformId.Get(), LocalPlatformService::LocalPlayer().userName);
    ASSERT_TRUE(Plug::Achievements());
    EXPECT_EQ(Plug::Achievements()->size(), 15u);
    EXPECT_EQ(Names(Plug::LeaderboardTop100().at(kFinal)), std::vector<std::string>{});

    Plug::CommitToLeaderboard(Board::FinalApproach, 500);
    RunFrames(1);
    // Clears the plug's own bests but not the service's file, so the 300 below counts as a new
    // local best while the board still holds 500.
    Plug::Reset();
    Plug::CommitToLeaderboard(Board::FinalApproach, 300);
    Plug::UnlockAchievement(Badge::Pilot);
    RunFrames(1);
    EXPECT_EQ(Plug::GetLeaderboard(Board::FinalApproach), 300) << "the local best started again from 0";
    // Clears the local state again before the restart, so the verified badge and the 500 found
    // afterwards must come from the service's file.
    Plug::Reset();
    Restart();
    StartUp();
    const std::string player = Plug::LoggedInUser()->PlatformID;
    EXPECT_EQ(Names(Plug::LeaderboardTop100().at(kFinal)), std::vector<std::string>{"1:500:" + player})
        << "the board kept the larger";
    EXPECT_EQ(Plug::GetAchievementState(Badge::Pilot), State::VERIFIED) << "restored from the service";
    EXPECT_EQ(Plug::GetUserLeaderboardIndex(Plug::LeaderboardFriendsUserCentered().at(kFinal)), 0);
    Plug::SyncLeaderboard(kFinal);
    EXPECT_EQ(Plug::GetLeaderboard(Board::FinalApproach), 500);
}

TEST_F(LocalRecordsTest, APlayerNamedWithQuotesKeepsTheNameOnTheBoardAndOverARestart) {
    Restart();
    const Path file = data.Get() / LocalPlatformService::kFileName;
    // SQLite keeps its write-ahead log and the index to it in files with these endings, so all
    // three go together and the new player starts with empty records.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    // Both kinds of quotes, a backslash, a semicolon and an SQL comment mark would break a
    // statement or a settings file that took the names in without escaping them.
    const std::string name = "o'neil \"ace\" \\", fullName = "Dan O'Neil, \"Ace\"; --";
    // A temporary that creates the file with this player and is gone at the end of the statement,
    // before StartUp opens the same file.
    LocalPlatformService(file, {.id = 1, .userName = name, .displayName = fullName});
    StartUp();
    EXPECT_EQ(Settings().achievementStorage.platformId.Get(), name);
    EXPECT_EQ(Settings().achievementStorage.userName.Get(), fullName);
    Plug::CommitToLeaderboard(Board::FinalApproach, 640);
    RunFrames(1);
    log.Clear();
    Restart();
    // Checked before StartUp, so the name comes from the saved settings and not from the service.
    EXPECT_EQ(Settings().achievementStorage.userName.Get(), fullName);
    EXPECT_EQ(log.Warnings("Reset userName"), 0) << "its check value holds";
    StartUp();
    EXPECT_EQ(Names(Plug::LeaderboardTop100().at(kFinal)), std::vector<std::string>{"1:640:" + name});
    EXPECT_EQ(Plug::GetUserLeaderboardIndex(Plug::LeaderboardUserCentered().at(kFinal)), 0);
}

TEST_F(LocalRecordsTest, ADamagedFileLeavesTheGameRunningAndTheFileAlone) {
    Restart();
    const Path file = data.Get() / LocalPlatformService::kFileName;
    // These bytes are no database, so the service can't be used. They are compared again at the
    // end to show that nothing was written over them.
    SaveFile(file, std::string(8192, 'x'));
    // If the file is already gone, remove returns false and doesn't throw.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    StartUp();
    EXPECT_GE(log.Warnings(file.string()), 2) << "on opening and on initialising";
    EXPECT_FALSE(Plug::LoggedInUser());
    Plug::CommitToLeaderboard(Board::FinalApproach, 500);
    Plug::UnlockAchievement(Badge::Pilot);
    RunFrames(1);
    EXPECT_EQ(log.Errors(Format("Leaderboard: The records {0} can't be used", file.string())), 1);
    EXPECT_EQ(log.Errors("Achievement: "), 1);
    // The unlock is noted locally but not confirmed by the service, so the state stops at ISSUED
    // and doesn't reach VERIFIED.
    EXPECT_EQ(Plug::GetAchievementState(Badge::Pilot), State::ISSUED);
    EXPECT_EQ(ReadFile(file), std::string(8192, 'x'));
    log.Clear();
}

}  // namespace
}  // namespace qlor
