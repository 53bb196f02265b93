/*
 * Checks in which frame waiting tasks resume, and what becomes of them when they fail or their
 * component goes. A coroutine called directly runs on by itself, while one passed to StartRoutine
 * stops when its component is hidden or destroyed. Most tests count steps over a fixed number of
 * frames to tell the two apart.
 */
#include "engine/core/event.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using TaskTest = EngineTest;

Task<int> FrameAfter(Task<> wait) {
    co_await wait;
    co_return Time::Frame();
}

Task<> Fail() {
    co_await NextFrame();
    throw Error("broken");
}

struct Walker : Component {
    Task<> Walk(int* steps) {
        while (true) {
            co_await NextFrame();
            *steps = ++mSteps;
            // The step is counted before the object is touched, so a walker whose object is gone
            // stops with 3 counted.
            if (mSteps == 3) Object().name = "touched";
        }
    }
    int mSteps = 0;
};

TEST_F(TaskTest, WaitsCompleteInTheRightFrame) {
    struct Asker : Component {
        void OnUpdate() override {
            if (Time::Frame() == 2)
                waits = {FrameAfter(NextFrame()), FrameAfter(EndOfFrame()), FrameAfter(Seconds(0.49))};
        }
        std::vector<Task<int>> waits;
    };
    const auto& waits = SceneObject::Create("asker").Add<Asker>().waits;
    RunSeconds(1);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[0].Result(), 3);
    EXPECT_EQ(waits[1].Result(), 2);
    // 0.49 s are 35.28 frames at 72 a second, so the wait ends 36 frames after frame 2.
    EXPECT_EQ(waits[2].Result(), 38);
}

TEST_F(TaskTest, AFaultReachesTheAwaiterAndIsLoggedOnce) {
    const Task<int> outer = FrameAfter(Fail());
    RunFrames(2);
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_EQ(log.Errors("broken"), 1);
    log.Clear();
}

TEST_F(TaskTest, OutlivesItsComponentUntilItReachesForTheObject) {
    int steps = 0;
    Walker& walker = SceneObject::Create("walker").Add<Walker>();
    walker.Walk(&steps);
    walker.Object().Destroy();
    RunFrames(5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log.Errors("destroyed"), 1);
    log.Clear();
}

TEST_F(TaskTest, ARoutineStopsWithItsComponentAndTakesItsAwaitersAlong) {
    int steps = 0;
    Walker& walker = SceneObject::Create("walker").Add<Walker>();
    const Task<int> awaiter = FrameAfter(walker.StartRoutine(walker.Walk(&steps)));
    RunFrames(2);
    walker.Object().SetActive(false);
    RunFrames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(awaiter.IsDone());
    // The awaiter was stopped, not finished, so it is done but has no result.
    EXPECT_THROW(awaiter.Result(), InvalidOperationError);
}

TEST_F(TaskTest, AComponentThatDestroysItselfInItsOwnRoutineHarmsNoOther) {
    struct Quitter : Component {
        Task<> Quit(int* steps) {
            co_await NextFrame();
            ++*steps;
            Object().Destroy();
            // The routine ends at this wait, so the second count is never reached.
            co_await NextFrame();
            ++*steps;
        }
    };
    int quitterSteps = 0, walkerSteps = 0, heard = 0;
    Quitter& quitter = SceneObject::Create("quitter").Add<Quitter>();
    Walker& walker = SceneObject::Create("walker").Add<Walker>();
    Event<> event;
    // A listener is tied to its owner: the quitter's 100 must be missing from the sum.
    event.Add({&quitter, [&] { heard += 100; }});
    event.Add({&walker, [&] { ++heard; }});
    const Task<> quitting = quitter.StartRoutine(quitter.Quit(&quitterSteps));
    walker.StartRoutine(walker.Walk(&walkerSteps));
    RunFrames(4);
    event();
    EXPECT_EQ(quitterSteps, 1);
    EXPECT_TRUE(quitting.IsDone());
    EXPECT_EQ(walkerSteps, 4);
    EXPECT_EQ(walker.Name(), "touched");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Scene::Get().FindByName("quitter"), nullptr);
}

}  // namespace
}  // namespace qlor
