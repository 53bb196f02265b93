#include "foundation/task_utils.h"

#include "support/engine_test.h"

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
            Wait(&resumedIn);
            if (destroyAtOnce) Destroy();
        }
        bool destroyAtOnce = false;
        int resumedIn = -1;
    };
    for (const bool destroyAtOnce : {false, true}) {
        Restart();
        Caller& caller = SceneObject::Create("caller").Add<Caller>();
        caller.destroyAtOnce = destroyAtOnce;
        const int* resumedIn = &caller.resumedIn;
        const auto keep = caller.KeepInMemory();
        RunFrames(kAskIn);
        EXPECT_EQ(*resumedIn, -1) << destroyAtOnce;
        RunFrames(1);
        EXPECT_EQ(*resumedIn, kAskIn + 1) << destroyAtOnce;
        EXPECT_EQ(caller.IsDestroyed(), destroyAtOnce);
    }
}

}  // namespace
}  // namespace qlor
