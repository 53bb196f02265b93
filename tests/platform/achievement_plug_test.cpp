/*
 * Drives an AchievementPlug against a scripted service that holds requests until the test answers
 * them, so the order of requests can be checked step by step. The first test goes through the
 * startup sequence twice, without and with a start error. The second sends requests directly,
 * checks which failures reach the log, and then checks which enum values have a name.
 */
#include "platform/achievement_plug.h"

#include <gmock/gmock.h>

#include "platform/platform_service_plug.h"
#include "platform/scripted_platform_service.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using Plug = AchievementPlug;

class AchievementPlugTest : public EngineTest {
protected:
    AchievementPlugTest() { PlatformServicePlug::Service() = service; }

    std::shared_ptr<ScriptedPlatformService> service = std::make_shared<ScriptedPlatformService>();
};

TEST_F(AchievementPlugTest, UnlocksThePilotOnceTheServiceHasStartedWhetherOrNotItDid) {
    for (const std::string initError : {"", "no account"}) {
        // An empty error stands for success, so the first pass starts the service and the second
        // fails with a message.
        service->errors = {{"initialize", initError}};
        service->progress = {"ACHIEVEMENT_COMMANDER", "ACHIEVEMENT_PILOT"};
        SceneObject& object = SceneObject::Create("Plug");
        object.Add<AchievementPlug>();
        RunFrames(1);
        EXPECT_THAT(service->Pending(), testing::ElementsAre("initialize"));
        service->Answer("initialize");
        EXPECT_EQ(log.Warnings("Service core initialized"), 1) << "whatever the outcome";
        if (!initError.empty()) {
            EXPECT_EQ(log.Warnings(initError), 1) << "the service's own message";
        }
        EXPECT_EQ(log.Errors(), 0);
        EXPECT_THAT(service->Pending(), testing::ElementsAre("unlock ACHIEVEMENT_PILOT", "progress"))
            << "the progress does not wait for the unlock";
        service->AnswerAll();
        EXPECT_EQ(log.Infos("ACHIEVEMENT_PILOT unlocked"), 1);
        EXPECT_EQ(log.Warnings("ACHIEVEMENT_PILOT unlocked!"), 1);
        // The progress answer names both achievements, yet the commander's is not reported as a
        // warning.
        EXPECT_EQ(log.Warnings("ACHIEVEMENT_COMMANDER"), 0);
        // The plug and its log lines must be gone before the next pass, whose counts start from
        // zero again.
        object.Destroy();
        RunFrames(1);
        log.Clear();
    }
}

TEST_F(AchievementPlugTest, LogsAFailedUnlockAndNamesOnlyTheKnownValues) {
    SceneObject::Create("Plug").Add<AchievementPlug>().CommitAchievement(Plug::Achievement::Daredevil);
    // The error is set after the request was made and still applies, because the scripted service
    // looks it up when it answers.
    service->errors = {{"unlock ACHIEVEMENT_DAREDEVIL", "refused"}};
    service->AnswerAll();
    EXPECT_EQ(log.Errors("refused"), 1);
    log.Clear();

    Plug& plug = SceneObject::Create("Other plug").Add<AchievementPlug>();
    service->AnswerAll();
    log.Clear();
    service->errors = {{"progress", "busy"}, {"write LEADERBOARD_AVERAGE_FULL_APPROACHES=3", "full"}};
    plug.CheckForAchievmentUpdates(Plug::Achievement::Pilot);
    plug.CommitToLeaderboard(Plug::Leaderboard::AverageFullApproaches, 3);
    service->AnswerAll();
    EXPECT_EQ(log.Errors("busy") + log.Warnings("busy"), 0) << "a failed progress request has no entries to log";
    EXPECT_EQ(log.Errors("full") + log.Warnings("full"), 0) << "no answer to a write is awaited";
    log.Clear();
    EXPECT_EQ(Plug::ResolveAchievement(Plug::Achievement::AstronautCandidate), "ACHIEVEMENT_ASTRONAUT_CANDIDATE");
    EXPECT_EQ(Plug::ResolveLeaderboard(Plug::Leaderboard::AverageFullApproaches),
              "LEADERBOARD_AVERAGE_FULL_APPROACHES");
    // Numbers outside the named values throw instead of giving a name, below zero as well as
    // above.
    EXPECT_THROW(Plug::ResolveAchievement(static_cast<Plug::Achievement>(14)), OutOfRangeError);
    EXPECT_THROW(Plug::ResolveAchievement(static_cast<Plug::Achievement>(-1)), OutOfRangeError);
    EXPECT_THROW(Plug::ResolveLeaderboard(static_cast<Plug::Leaderboard>(7)), OutOfRangeError);
}

}  // namespace
}  // namespace qlor
