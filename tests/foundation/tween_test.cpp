/*
 * Runs tweens on plain fields, list elements, properties, static members and material uniforms,
 * and checks the values they write and the state they end in. A tween finds its target member by
 * name, may wait out a delay, then writes as frames run until it finishes, is cancelled or is
 * terminated. Starting one on a member that is already being tweened cancels the older. Linear
 * curves keep the expected midpoints easy to work out.
 */
#include "engine/core/event.h"
#include "engine/render/shading/material.h"
#include "foundation/tween/simple_animation_manager.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using enum SimpleAnimation::State;

struct Dial : Component {
    void ListMembers(MemberSearch& members) override {
        members.Field("level", level);
        members.Field("other", other);
        members.List("marks", marks);
        // Writes by name go through SetTrigger, so a tween on this member can cancel all tweens
        // from within its own update.
        members.Property("trigger", *this, &Dial::Trigger, &Dial::SetTrigger);
    }
    float Trigger() const { return trigger; }
    /// Cancels every tween the first time it reaches `cancelAt`.
    void SetTrigger(float value) {
        trigger = value;
        // The threshold is tested first and the flag is set before the call, so early small values
        // leave it unset and later writes cannot cancel again.
        if (value >= cancelAt && !std::exchange(hasCancelled, true)) {
            SimpleAnimationManager::Instance()->CancelAllAnimations();
        }
    }
    float level = 0;
    float other = 0;
    std::vector<double> marks{0, 0};
    float trigger = 0;
    float cancelAt = 1;
    bool hasCancelled = false;
};

/// A class whose tweened member belongs to no object.
struct Mixer {
    static void ListStaticMembers(MemberSearch& members) { members.Field("gain", gain); }
    static inline float gain = 0;
};

struct TweenTest : EngineTest {
    SimpleAnimation::Ptr To(float value, float seconds, std::string_view member = "level") {
        return SimpleAnimation::NewAnimation(*dial, member, value, seconds, CURVE_LINEAR);
    }

    Handle<Dial> dial = SceneObject::Create("dial").Add<Dial>();
};

TEST_F(TweenTest, ReadsItsStartWhenItsTimeComesAndFinishes) {
    const auto task = To(10, 2)->StartTask(1);
    RunSeconds(0.5);
    // Changed during the 1 s delay, so the tween must start from 4, not 0. At 2 s it is halfway
    // through its own 2 s: 4 + (10 - 4) * 0.5 = 7.
    dial->level = 4;
    RunSeconds(1.5);
    EXPECT_NEAR(dial->level, 7, 1e-4);
    RunSeconds(1);
    EXPECT_EQ(dial->level, 10);
    EXPECT_EQ(task.Result()->state, FINISHED);
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { task.Result()->Start(); }),
              "Tried to start animation dial (Dial) while in state FINISHED");
    EXPECT_EQ(
        MessageOf<ArgumentError>([&] { To(1, 1, "nothing"); }),
        "Unable to initialize animation on dial (Dial).nothing, neither property, field, or shader uniform found");
}

TEST_F(TweenTest, ANewTweenCancelsTheOldWhichCanNeverStopIt) {
    const auto first = To(10, 2)->StartTask();
    RunSeconds(1);
    const auto second = To(0, 1)->StartTask();
    RunFrames(1);
    EXPECT_EQ(first.Result()->state, CANCELED);

    // Neither cancelling the replaced tween again nor cancelling one still waiting out its 60 s
    // may disturb the running one, though all three drive the same member.
    first.Result()->Cancel();
    To(3, 1)->Start({}, 60)->Cancel();
    RunSeconds(1);
    EXPECT_EQ(second.Result()->state, FINISHED);
    EXPECT_EQ(dial->level, 0);
}

TEST_F(TweenTest, CancellingAScheduledTweenCallsBackOnceAndTerminateWritesAtOnce) {
    int calls = 0;
    const auto scheduled = To(3, 1)->Start([&](SimpleAnimation&) { ++calls; }, 60);
    const auto awaited = To(4, 1, "other");
    const auto task = awaited->StartTask(60);
    scheduled->Cancel();
    awaited->Cancel();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(task.Result()->state, CANCELED);

    const auto running = To(10, 2);
    running->Start();
    RunSeconds(0.5);
    running->Terminate();
    EXPECT_EQ(dial->level, 10);
    EXPECT_EQ(running->state, TERMINATED);
    // Runs past the 60 s delay to show that the cancelled tweens neither start nor call back
    // again.
    RunSeconds(61);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dial->level, 10);
    EXPECT_EQ(dial->other, 0);
}

TEST_F(TweenTest, ZeroDurationAndTerminateWriteTheEndValue) {
    To(3, 0)->Start();
    SimpleAnimation::NewArrayAnimation(*dial, "marks", 1, 8.0, 100)->Start()->Terminate();
    RunFrames(2);
    EXPECT_EQ(dial->level, 3);
    EXPECT_THAT(dial->marks, testing::ElementsAre(0, 8));
}

TEST_F(TweenTest, CancelAllRunsEveryCallbackAndSparesWhatTheyStart) {
    Task<SimpleAnimation::Ptr> follower;
    // Throws an int, which carries no message, so it is logged as an unknown exception. Neither
    // this throw nor the next may keep the remaining callbacks from running.
    SimpleAnimation::NewArrayAnimation(*dial, "marks", 0, 1.0, 2)->Start([](SimpleAnimation&) { throw 7; });
    To(10, 2)->Start([](SimpleAnimation&) { throw Error("rude"); });
    // Started during the cancel pass, this tween must survive it and reach 5.
    To(10, 2, "other")->Start([&](SimpleAnimation&) { follower = To(5, 0.1f, "other")->StartTask(); });
    RunSeconds(1);
    SimpleAnimationManager::Instance()->CancelAllAnimations();
    RunSeconds(1);
    EXPECT_NEAR(dial->level, 5, 1e-4);
    EXPECT_EQ(follower.Result()->state, FINISHED);
    EXPECT_EQ(log.Warnings("rude"), 1);
    EXPECT_EQ(log.Warnings("an unknown exception"), 1);
}

TEST_F(TweenTest, CancelAllFromASetterLeavesEveryOtherTweenWhereItWas) {
    // At 0 the setter cancels in the scheduled pass; at 0.5, in the running pass.
    for (const float cancelAt : {0.0f, 0.5f}) {
        Restart();
        // Restart discards the old scene, so the fixture's dial has to be made anew.
        dial = SceneObject::Create("dial").Add<Dial>();
        dial->cancelAt = cancelAt;
        float levelAtCancel = -1;
        To(1, 1, "trigger")->Start();
        // Starting at 5 while the member is 0 makes a stray first write visible. The callback
        // records the level at the cancel, and it must be unchanged at the end, so the interrupted
        // pass may not go on to update this tween.
        SimpleAnimation::NewAnimation(*dial, "level", 5.0f, 10.0f, 2, CURVE_LINEAR)->Start([&](SimpleAnimation&) {
            levelAtCancel = dial->level;
        });
        RunSeconds(1.5);
        EXPECT_TRUE(dial->hasCancelled) << cancelAt;
        EXPECT_EQ(dial->level, levelAtCancel) << cancelAt;
    }
}

TEST_F(TweenTest, DrivesAStaticMemberOfAClass) {
    Mixer::gain = 0;
    const auto first = SimpleAnimation::NewAnimation(kStaticMembers<Mixer>, "gain", 1.0f, 2, CURVE_LINEAR)->StartTask();
    RunSeconds(1);
    EXPECT_NEAR(Mixer::gain, 0.5f, 1e-4);
    const auto second = SimpleAnimation::NewAnimation(kStaticMembers<Mixer>, "gain", 0.0f, 1)->StartTask();
    RunSeconds(1);
    EXPECT_EQ(first.Result()->state, CANCELED);
    EXPECT_EQ(second.Result()->state, FINISHED);
    EXPECT_EQ(Mixer::gain, 0);
    EXPECT_THAT(
        MessageOf<ArgumentError>([] { SimpleAnimation::NewAnimation(kStaticMembers<Mixer>, "volume", 1.0f, 1); }),
        testing::StartsWith("Unable to initialize animation on .volume, neither"));
}

TEST_F(TweenTest, ReadsAndWritesAMaterialUniformByTheKindOfItsValue) {
    const auto material = MakeMaterial("engine/unlit");
    material->SetColor("_Color", Color{1, 0, 0, 1});
    material->SetFloat("_Glow", 2);
    SimpleAnimation::NewAnimation(*material, "_Color", Color{0, 0, 1, 1}, 2, CURVE_LINEAR)->Start();
    SimpleAnimation::NewAnimation(*material, "_Glow", 4.0f, 2, CURVE_LINEAR)->Start();
    const auto mistyped = SimpleAnimation::NewAnimation(*material, "_Tint", float3(1), 2)->StartTask();
    RunSeconds(1);
    EXPECT_TRUE(Near(material->GetColor("_Color").Rgba(), {0.5f, 0, 0.5f, 1}));
    EXPECT_NEAR(material->GetFloat("_Glow"), 3, 1e-4);
    EXPECT_EQ(mistyped.Result()->state, FINISHED);
    EXPECT_EQ(log.Warnings("can only be read as a float, a vector or a colour"), 1);
}

TEST_F(TweenTest, AWrongTypeOrALostTargetWarnsAndFinishes) {
    // A float3 cannot drive the float `other`, and the second tween loses its target after two
    // frames. Both warn once and finish, so tasks awaiting them complete.
    const auto mistyped = SimpleAnimation::NewAnimation(*dial, "other", float3(1), 1)->StartTask();
    const auto orphaned = To(10, 2)->StartTask();
    RunFrames(2);
    dial->Object().Destroy();
    RunFrames(2);
    EXPECT_EQ(mistyped.Result()->state, FINISHED);
    EXPECT_EQ(orphaned.Result()->state, FINISHED);
    EXPECT_EQ(log.Warnings("trying to animate value"), 1);
    EXPECT_EQ(log.Warnings("trying to set value"), 1);
}

TEST_F(TweenTest, AComponentThatDestroysItselfWhenItsTweenEndsHarmsNoOther) {
    Dial& other = SceneObject::Create("other").Add<Dial>();
    const auto others = SimpleAnimation::NewAnimation(other, "level", 10.0f, 2, CURVE_LINEAR)->StartTask();
    // Lives on the object that the callback below destroys halfway through its 2 s; it must warn
    // once and finish while the tween on the other object runs on.
    const auto doomedsOther = To(5, 2, "other")->StartTask();
    int heard = 0;
    Event<> event;
    event.Add({&other, [&] { ++heard; }});
    To(10, 1)->Start([&](SimpleAnimation&) {
        dial->Object().Destroy();
        // Raised from within the callback, after the dial's object is destroyed; the handler
        // belongs to the other object and must hear both this call and the later one.
        event();
    });
    RunSeconds(3);
    EXPECT_FALSE(dial);
    EXPECT_EQ(others.Result()->state, FINISHED);
    EXPECT_EQ(other.level, 10);
    EXPECT_EQ(doomedsOther.Result()->state, FINISHED);
    EXPECT_EQ(log.Warnings("trying to set value"), 1);
    event();
    EXPECT_EQ(heard, 2);
}

TEST(Tween, OvershootExtrapolatesExceptInBytes) {
    EXPECT_NEAR(ValueAs<float>(SimpleAnimation::interpolate(0.0f, 1.0f, 5.0f / 9, CURVE_EASE_OUT_OVERSHOOT)), 1.1317,
                1e-4);
    // Bytes saturate: at 1.5, red would be 382.5 and green -127.5, which become 255 and 0, while
    // blue's 4.5 is stored as 4.
    EXPECT_EQ(SimpleAnimation::interpolate(Color32{0, 255, 0, 0}, Color32{255, 0, 3, 0}, 1.5f),
              Value(Color32{255, 0, 4, 0}));
    // The negated quaternion is the same 60 degree turn, so interpolation must take the short way:
    // 1.5 times 60 is 90 degrees, which turns forward into right.
    const auto turned = ValueAs<quaternion>(SimpleAnimation::interpolate(kNoRotation, -AngleAxis(60, kUp), 1.5f));
    EXPECT_TRUE(Near(turned * kForward, kRight));
}

}  // namespace
}  // namespace qlor
