/*
 * Checks when the engine calls a component's callbacks, and how scene objects live, move and are
 * destroyed. Recorder adds its object's name and the callback to the global gCalls; a test runs
 * frames and then takes the list to compare it. Taking empties the list, so tests also do it to
 * drop the calls of their preparations. The last test builds engines of its own to vary the clock.
 */
#include "allocations/allocations.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using testing::ElementsAre;

std::vector<std::string> gCalls;

std::vector<std::string> TakeCalls() { return std::exchange(gCalls, {}); }

struct Recorder : Component {
    void Note(const char* call) { gCalls.push_back(Name() + " " + call); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("step"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

struct EarlyRecorder : Recorder {
    static constexpr int ExecutionOrder = -10;
};

// Takes part in updates without touching gCalls, whose strings could allocate and spoil the
// allocation count.
struct Quiet : Component {
    void OnUpdate() override {}
};

struct EarlyQuiet : Quiet {
    static constexpr int ExecutionOrder = -10;
};

struct Scripted : Component {
    struct Setup {
        std::function<void(Scripted&)> update;
    };
    explicit Scripted(Setup setup) : update(std::move(setup.update)) {}
    void OnUpdate() override { update(*this); }
    std::function<void(Scripted&)> update;
};

struct SceneTest : EngineTest {
    // gCalls is global and may still hold calls from an earlier test.
    SceneTest() { gCalls.clear(); }
};

TEST_F(SceneTest, CallsWaitUnderAHiddenParentAndFollowTheExecutionOrder) {
    SceneObject& root = SceneObject::Create("root", {.active = false});
    root.AddChild("b").Add<Recorder>();
    root.AddChild("a").Add<EarlyRecorder>();
    RunFrames(1);
    EXPECT_THAT(TakeCalls(), ElementsAre());

    root.SetActive(true);
    // Even creation waited for the parent to show. Now both calls come at once, without a frame,
    // and a goes first for its order of -10 though it was added second.
    EXPECT_THAT(TakeCalls(), ElementsAre("a create", "a enable", "b create", "b enable"));
    RunFrames(1);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a start", "b start", "a step", "b step", "a update", "b update", "a late", "b late"));

    root.Child("a").SetActive(false);
    // Hiding a takes effect at once, but destruction waits for the end of the frame, so b still
    // gets its step, update and late update. a is already disabled and hears only its destruction.
    root.Destroy();
    RunFrames(1);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a disable", "b step", "b update", "b late", "b disable", "b destroy", "a destroy"));
}

TEST_F(SceneTest, AComponentEnabledDuringAFrameIsFirstUpdatedInTheNext) {
    Handle<Recorder> later;
    SceneObject::Create("switch").Add<Scripted>({[&](Scripted& self) {
        later->SetEnabled(false);
        later->SetEnabled(true);
        // Destroying itself keeps the switch from firing in the second frame. x comes later in the
        // same update pass, yet once enabled again it waits for the next frame, and it does not
        // start twice.
        self.Destroy();
    }});
    later = SceneObject::Create("x").Add<Recorder>();
    TakeCalls();
    RunFrames(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("x start", "x step", "x disable", "x enable", "x step", "x update", "x late"));
}

TEST_F(SceneTest, AComponentSwitchedOffAndOnTakesItsPlaceAgain) {
    const Handle<Recorder> early = SceneObject::Create("a").Add<EarlyRecorder>();
    const Handle<Recorder> same = SceneObject::Create("b").Add<Recorder>();
    SceneObject::Create("c").Add<Recorder>();
    RunFrames(1);
    for (Component* component : {early.Get(), same.Get()}) component->SetEnabled(false);
    RunFrames(1);
    // Enabled in the opposite order, they must still run as a, b, c: execution order counts first,
    // then order of creation, not the time of enabling.
    for (Component* component : {same.Get(), early.Get()}) component->SetEnabled(true);
    TakeCalls();
    RunFrames(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("a step", "b step", "c step", "a update", "b update", "c update", "a late",
                                         "b late", "c late"));
}

TEST_F(SceneTest, SwitchingAComponentOffAndOnAllocatesNothingOnceWarm) {
    // As a page's camera is, frame after frame.
    SceneObject::Create("before").Add<EarlyQuiet>();
    const Handle<Quiet> flipped = SceneObject::Create("flipped").Add<Quiet>();
    SceneObject::Create("after").Add<Quiet>();
    const auto flip = [&] {
        flipped->SetEnabled(!flipped->IsEnabled());
        RunFrames(1);
    };
    // Four flips warm up and leave the component enabled again; the ten counted ones switch it off
    // and on five times.
    for (int frame = 0; frame < 4; ++frame) flip();
    const auto before = AllocationCount();
    for (int frame = 0; frame < 10; ++frame) flip();
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(SceneTest, AnExceptionEndsOnlyItsCallback) {
    SceneObject::Create("thrower").Add<Scripted>({[](Scripted& self) { self.Object().Get<Recorder>(); }});
    SceneObject::Create("x").Add<Recorder>();
    RunFrames(1);
    EXPECT_THAT(TakeCalls(), testing::Contains("x update"));
    EXPECT_EQ(log.Errors("Scripted::OnUpdate of thrower: thrower has no Recorder"), 1);
    log.Clear();
}

TEST_F(SceneTest, LoadingASceneKeepsOnlyTheSurvivors) {
    Scene& scene = Scene::Get();
    scene.Register("first", [] {
        SceneObject::Create("kept").survivesSceneLoads = true;
        SceneObject::Create("dropped");
    });
    scene.Register("second", [] { SceneObject::Create("new"); });
    scene.Load("first");
    const Handle<SceneObject> dropped = scene.FindByName("dropped");
    scene.Load("second");
    // The old scene's object is still there until a frame has run.
    EXPECT_TRUE(dropped);
    RunFrames(1);
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(scene.FindByName("kept") && scene.FindByName("new"));
    EXPECT_THROW(scene.Load("third"), ArgumentError);
}

TEST_F(SceneTest, PosesFollowTheHierarchy) {
    SceneObject& parent = SceneObject::Create("parent", {.position = {10, 0, 0}, .scale = float3(2)});
    SceneObject& child = parent.AddChild("child", {.position = {0, 0, 1}});
    const auto version = child.PoseVersion();
    parent.SetLocalEulerAngles({0, 90, 0});
    // The turn takes the child's offset from z to x and the parent's scale doubles it: 10 + 2 * 1
    // = 12.
    EXPECT_TRUE(Near(child.Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.Forward(), kRight));
    EXPECT_NE(child.PoseVersion(), version);

    child.SetPosition({10, 4, 0});
    // 4 up in the world is 2 within a parent scaled by 2.
    EXPECT_TRUE(Near(child.LocalPosition(), {0, 2, 0}));
    EXPECT_THROW(parent.SetParent(&child), ArgumentError);
    child.SetParentInPlace(nullptr);
    EXPECT_TRUE(Near(child.LocalPosition(), {10, 4, 0}));
}

TEST(FrameLoop, StepsKeepUpWithTheClockButNotWithAStall) {
    // A step lasts 1/72 s, so 100 frames at 24 Hz span 4.17 s and take 300 steps. The single frame
    // of 2 s would need 144 but gets 18, or 0.25 s, the limit on catching up.
    const struct {
        double rate;
        int frames, steps;
    } cases[] = {{72, 7200, 7200}, {24, 100, 300}, {144, 200, 100}, {0.5, 1, 18}};
    for (auto [rate, frames, steps] : cases) {
        const TemporaryFolder data;
        Engine engine({.dataFolder = data.Get(), .clock = std::make_unique<VirtualClock>(rate)});
        SceneObject::Create("x").Add<Recorder>();
        for (int i = 0; i < frames; ++i) engine.RunFrame();
        const auto stepped = std::ranges::count(TakeCalls(), "x step");
        EXPECT_NEAR(stepped, steps, rate == 72 ? 0 : 1) << rate;
        EXPECT_NEAR(Time::FixedTime(), static_cast<double>(stepped) * Time::FixedStep(), 1e-9) << rate;
    }
}

}  // namespace
}  // namespace qlor
