/*
 * Drives the task helpers frame by frame and checks when a waiting task resumes and what it
 * yields: a finished operation, an asset bundle, null after a warning, or a fault. The tests
 * advance the engine themselves, so checks before and after a run pin down when a task completes.
 * Downloads differ, as they also need real time to pass.
 */
#include "foundation/task_utils.h"

#include <thread>

#include "engine/render/image.h"
#include "support/engine_test.h"
#include "support/environment.h"
#include "support/web_server.h"

namespace qlor {
namespace {

using TaskUtilsTest = EngineTest;

TEST_F(TaskUtilsTest, WaitsForAnOperationAndHandsItBack) {
    struct Operation {
        bool IsDone() const { return Time::Frame() >= 3; }
    };
    const auto operation = std::make_shared<Operation>();
    const auto task = TaskUtils::WrapYieldInstruction(operation);
    RunFrames(2);
    EXPECT_FALSE(task.IsDone());
    RunFrames(1);
    EXPECT_EQ(task.Result(), operation);
}

TEST_F(TaskUtilsTest, ATimedWaitResumesWithItselfNoEarlierThanItsTime) {
    const auto wait = std::make_shared<TimedWait>(0.5);
    const double asked = Time::Now();
    double resumed = 0;
    // The lambda is a temporary that dies at the end of this statement while its coroutine is
    // still suspended. Passing the task and the pointer as parameters keeps them in the
    // coroutine's own frame; captures would dangle.
    const auto flow = [](Task<std::shared_ptr<TimedWait>> waiting, double* at) -> Task<std::shared_ptr<TimedWait>> {
        auto result = co_await waiting;
        *at = Time::Now();
        co_return result;
    }(TaskUtils::WrapYieldInstruction(wait), &resumed);
    RunSeconds(0.49);
    EXPECT_FALSE(flow.IsDone());
    RunSeconds(0.05);
    EXPECT_EQ(flow.Result(), wait);
    EXPECT_GE(resumed - asked, 0.5);
    EXPECT_LT(resumed - asked, 0.5 + 2.0 / 72);
}

constexpr int kAskIn = 3;

TEST_F(TaskUtilsTest, WaitForNextFrameResumesInTheNextFrameAlsoWhenTheCallerIsGone) {
    struct Caller : Component {
        Task<> Wait(int* resumedIn) {
            co_await TaskUtils::WaitForNextFrame();
            *resumedIn = Time::Frame();
        }
        void OnUpdate() override {
            if (Time::Frame() != kAskIn) return;
            // The returned task is dropped, and in the second pass Destroy follows at once, so the
            // coroutine has to resume with neither its caller nor a held task to rely on.
            Wait(&resumedIn);
            if (destroyAtOnce) Destroy();
        }
        bool destroyAtOnce = false;
        int resumedIn = -1;
    };
    for (const bool destroyAtOnce : {false, true}) {
        // kAskIn is an absolute frame number, so each pass needs the frame count to start over.
        Restart();
        Caller& caller = SceneObject::Create("caller").Add<Caller>();
        caller.destroyAtOnce = destroyAtOnce;
        const int* resumedIn = &caller.resumedIn;
        // After Destroy the coroutine still writes through `this` and the test still reads
        // resumedIn; this keeps the component's memory alive for both.
        const auto keep = caller.KeepInMemory();
        RunFrames(kAskIn);
        EXPECT_EQ(*resumedIn, -1) << destroyAtOnce;
        RunFrames(1);
        EXPECT_EQ(*resumedIn, kAskIn + 1) << destroyAtOnce;
        EXPECT_EQ(caller.IsDestroyed(), destroyAtOnce);
    }
}

struct BundleTest : EngineTest {
    BundleTest() { AssetBundle::Save(file, {{"cube/0/0/0/0/color.png", EncodePng(Image(1, 1, {1, 2, 3, 255}))}}); }

    const Path file = data / "terrain0.obb";
};

TEST_F(BundleTest, LoadsAFileInTheNextFrameOrGivesNullOrAFault) {
    const auto loaded = TaskUtils::LoadAssetBundleFromFileAsync(file);
    const auto missing = TaskUtils::LoadAssetBundleFromFileAsync(data / "terrain9.obb");
    // An empty path does not throw here: the task comes back already faulted and rethrows when its
    // result is asked for.
    const auto faulted = TaskUtils::LoadAssetBundleFromFileAsync("");
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), ArgumentError);
    EXPECT_FALSE(loaded.IsDone());
    RunFrames(1);
    EXPECT_EQ(LoadImage(*loaded.Result(), "cube/0/0/0/0/color.png").At(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(missing.Result(), nullptr);
    EXPECT_EQ(log.Warnings("terrain9.obb"), 1);
}

TEST_F(BundleTest, DownloadsABundleOrGivesNull) {
    const std::string archive = ReadFile(file);
    // Keeps a proxy configured in the environment from taking the requests meant for the local
    // server.
    const ScopedVariable noProxy{"no_proxy", "127.0.0.1"};
    const WebServer server([&](const std::string& request) {
        if (request.find(" /terrain0.obb ") != std::string::npos)
            return WebServer::Answer{WebServer::Response(200, archive)};
        if (request.find(" /page ") != std::string::npos) return WebServer::Answer{WebServer::Response(200, "<html>")};
        return WebServer::Answer{WebServer::Response(404, "No such thing")};
    });
    const auto downloaded = TaskUtils::LoadAssetBundleFromURL(server.Url("/terrain0.obb"));
    const auto notFound = TaskUtils::LoadAssetBundleFromURL(server.Url("/terrain9.obb"));
    const auto notAnArchive = TaskUtils::LoadAssetBundleFromURL(server.Url("/page"));
    for (int frame = 0; frame < 10'000 && !(downloaded.IsDone() && notFound.IsDone() && notAnArchive.IsDone());
         ++frame) {
        // The server answers in real time, so each frame waits a millisecond. The count of 10'000
        // bounds the loop, and the assertion after it stops the test before Result is called on an
        // unfinished task.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    ASSERT_TRUE(downloaded.IsDone() && notFound.IsDone() && notAnArchive.IsDone());
    EXPECT_THAT(downloaded.Result()->GetAllAssetNames(), testing::ElementsAre("cube/0/0/0/0/color.png"));
    EXPECT_EQ(notFound.Result(), nullptr);
    EXPECT_EQ(notAnArchive.Result(), nullptr);
    EXPECT_EQ(log.Warnings("status 404"), 1);
    EXPECT_EQ(log.Warnings("/page"), 1);
}

}  // namespace
}  // namespace qlor
