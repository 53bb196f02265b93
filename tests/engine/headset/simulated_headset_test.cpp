/*
 * Scripts the simulated headset, runs frames, then checks what the controller, keys, eyes and
 * tracked objects report. The grab test hands each frame's controller to PilotReading, which must
 * see the frame in which the trigger goes down. The stereo test replaces the fixture's engine so
 * that its own headset is in use.
 */
#include "engine/headset/simulated_headset.h"

#include "engine/headset/pilot_reading.h"
#include "engine/headset/tracked_pose.h"
#include "support/engine_test.h"

namespace qlor {
namespace {

using SimulatedHeadsetTest = EngineTest;

TEST_F(SimulatedHeadsetTest, AGrabCommandsWhatItsAnglesSay) {
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    PilotReading pilot;
    const auto frame = [&] {
        RunFrames(1);
        return pilot.Read(headset.ActiveController());
    };
    headset.Point({{0, 0, 0}, kForward});
    headset.Grab(30, -10);
    // The first frame only records the grabbed pose, so the turn still reads zero.
    EXPECT_TRUE(Near(frame(), {0, 0}));
    // 30 degrees is full deflection, as 2 * sin(30) = 1; the roll gives 2 * sin(-10) = -0.3473.
    EXPECT_TRUE(Near(frame(), {1, -0.3473f}));
    EXPECT_LT(headset.ActiveController().pointer.direction.y, -0.99f) << "flying must not click";
    headset.Grab(-10, 20);
    EXPECT_TRUE(Near(frame(), {-0.3473f, 0.684f}));
    headset.Release();
    EXPECT_TRUE(Near(frame(), {0, 0}));
    EXPECT_EQ(headset.ActiveController().pointer.direction, kForward);
}

TEST_F(SimulatedHeadsetTest, APressLastsOneFrameAndHeldKeysEaseTheAxes) {
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    headset.Press(Button::Two);
    headset.Hold(Key::Left, true);
    headset.Hold(Key::W, true);
    RunFrames(1);
    EXPECT_TRUE(headset.ActiveController().WentDown(Button::Two) && headset.Keys().WentDown(Key::W));
    EXPECT_TRUE(Near(float2(headset.Keys().Axis("Horizontal"), headset.Keys().Axis("Vertical")), {-1, 1}, 0))
        << "the raw axes do not ease";
    EXPECT_THROW(headset.Keys().Axis("Throttle"), ArgumentError);
    RunFrames(1);
    EXPECT_TRUE(headset.ActiveController().WentUp(Button::Two) && !headset.Keys().WentDown(Key::W));
    // With these ten, twelve frames of holding bring the eased axes just halfway.
    RunFrames(10);
    EXPECT_TRUE(Near(float2(headset.Keys().horizontal, headset.Keys().vertical), {-0.5f, 0.5f}));
}

TEST_F(SimulatedHeadsetTest, TheHeadMovesItsObjectAndBothEyes) {
    const auto headset = std::make_shared<SimulatedHeadset>(SimulatedDisplay{.stereo = true});
    engine.emplace(Engine::Options{.dataFolder = data.Get(), .headset = headset});
    SceneObject& head = SceneObject::Create("Seat", {.position = {0, 5, 0}}).AddChild("Head");
    head.Add<TrackedPose>(TrackedPose::Source::Head);

    headset->Look(90, 30);
    RunFrames(1);
    EXPECT_TRUE(Near(head.PointToScene(kForward), {0.866f, 5.5f, 0}));
    // Eye poses leave out the seat's height of 5. After a yaw of 90 the left eye lies towards +z.
    EXPECT_TRUE(Near(headset->Eyes()[0].pose.position, {0, 0, 0.032f}));
    EXPECT_TRUE(Near(headset->Eyes()[1].pose.position, {0, 0, -0.032f}));
    // Recentering drops the yaw but keeps the pitch of 30, whose sine is 0.5.
    headset->Recenter();
    RunFrames(1);
    EXPECT_TRUE(Near(head.Forward(), {0, 0.5f, 0.866f}));
}

TEST_F(SimulatedHeadsetTest, TheFrameOutlivesAListenerThatThrows) {
    SimulatedHeadset& headset = SimulatedHeadset::Get();
    headset.unmounted.Add([] { throw Error("Not now"); });
    headset.SetMounted(false);
    // The event is raised once for the change, so three frames log one error.
    RunFrames(3);
    EXPECT_FALSE(headset.HasFocus());
    EXPECT_EQ(log.Errors("Not now"), 1);
    log.Clear();
}

}  // namespace
}  // namespace qlor
