/*
 * Tests the parts between the pilot's hand and the control surfaces, as well as the barrel roll
 * counter and the head motion cue. Each part is stepped by hand with its own inputs and time step,
 * without a running flight. The controller tests go through Frame, which plays one headset frame
 * and lets the stick and then the speed brake update the same channels.
 */
#include <gtest/gtest.h>

#include "engine/core/per_engine.h"
#include "engine/headset/input.h"
#include "flight/control/actuators.h"
#include "flight/control/barrel_roll_state_machine.h"
#include "flight/control/head_motion_cue.h"
#include "flight/control/pilot_controls.h"
#include "support/expect.h"

namespace qlor {
namespace {

TEST(Actuator, MovesAsFastAsItsHydraulicsAllow) {
    // The brake starts at 25. With three systems it opens by 6.1 and closes by 10.86 in a second;
    // one system closes it by 6, and none leaves it where it is. It stops at the command, as with
    // 26, and at 49.3 when 99 is asked for.
    const struct {
        float command;
        int systems;
        float seconds, reaches;
    } cases[] = {{49.3f, 3, 1, 31.1f}, {0, 3, 1, 14.14f}, {0, 1, 1, 19},
                 {0, 0, 1, 25},        {26, 3, 1, 26},    {99, 3, 9, 49.3f}};
    for (const auto [command, systems, seconds, reaches] : cases) {
        Actuator speedBrake = Actuators().speedBrake;
        speedBrake.Move(command, systems, seconds);
        EXPECT_FLOAT_EQ(speedBrake.value, reaches);
    }
}

TEST(Actuators, MixCommandsIntoSurfaces) {
    Actuators actuators;
    OutputChannels output;
    // Two moves of nine seconds give the surfaces time to arrive, so the mix is checked and not
    // the speed.
    for (int i = 0; i < 2; ++i)
        actuators.Move({.Roll = 0.5f, .Pitch = -0.2f, .Rudder = 0.1f}, 3, SpeedbrakeJam::Open, 9);
    actuators.Publish(output);
    // This is about -9.75; half roll then adds 5 on the left and subtracts 5 on the right. The jam
    // holds the rudder halves 49.3 apart from the centre, and a rudder of 0.1 shifts both by
    // -2.71.
    const float elevator = (-0.2f - 0.078459f) * 35;
    EXPECT_TRUE(Near(float4(output.LeftElevonDeflection, output.RightElevonDeflection, output.LeftRudderDeflection,
                            output.RightRudderDeflection),
                     {elevator + 5, elevator - 5, 49.3f - 2.71f, -49.3f - 2.71f}));
}

TEST(BarrelRolls, CountOnlyWhenCompleted) {
    const Registry registry;
    // A roll needs the bank to pass from 120 over to -120, or the reverse, and come back to level.
    // Rocking back cancels it, ending at 10 is not level enough, and a start at 130 does not
    // count.
    const struct {
        std::vector<float> banks;
        int rolls;
    } cases[] = {{{120, -120, 0}, 1},
                 {{-120, 120, 0, -120, 120, 0}, 2},
                 {{120, 0}, 0},
                 {{120, -120, 120, -120, 0}, 0},
                 {{130, -120, 0}, 0},
                 {{120, -120, 10}, 0},
                 {{120, -120, 120, 0, 120, -120, 0}, 1}};
    for (const auto& [banks, rolls] : cases) {
        BarrelRollStateMachine::Reset();
        for (const float bank : banks) BarrelRollStateMachine::ProcessOrientation(bank);
        EXPECT_EQ(BarrelRollStateMachine::barrelRolls(), rolls) << testing::PrintToString(banks);
    }
}

class PilotControlsTest : public testing::Test {
protected:
    void Frame(bool trigger, bool touch = false, float seconds = 1) {
        // A new frame has to begin before the buttons are set, so that a press can be told from a
        // button already held.
        controller.StartFrame();
        controller.Set(Button::Trigger, trigger);
        controller.Set(Button::TouchpadTouch, touch);
        controls.ReadStick(controller, channels);
        controls.ReadSpeedbrake(controller, seconds, channels);
    }
    float3 Stick() const { return {channels.Pitch, channels.Roll, channels.Yaw}; }

    Controller controller;
    PilotControls controls;
    InputChannels channels;
};

TEST_F(PilotControlsTest, TheStickIsCentredWhereItWasGrabbed) {
    const quaternion grabbed = controller.pose.rotation = FromEuler(40, 100, -20);
    Frame(true);
    EXPECT_TRUE(Near(Stick(), {0, 0, 0}));
    // The turn is applied in the controller's own axes. Twice the sine of 14.4775° is 0.5; for 45°
    // it is 1.41, which is limited to 1 and drives roll and yaw alike.
    controller.pose.rotation = grabbed * FromEuler(-14.4775f, 0, -45);
    Frame(true);
    EXPECT_TRUE(Near(Stick(), {0.5f, 1, 1}));
    const float3 grip = PilotControls::StickRotation(channels) * kUp;
    EXPECT_TRUE(grip.x > 0 && grip.z < 0) << "the stick leans right and back";
    Frame(false);
    EXPECT_TRUE(Near(Stick(), {0, 0, 0}));
}

TEST_F(PilotControlsTest, TheThumbMovesTheSpeedBrakeWhileTheStickIsHeld) {
    controller.type = ControllerType::Hand;
    controller.thumbstick.y = 1;
    Frame(false);
    Frame(true);
    // One second at 0.45 closes the brake from 0.5 to 0.05; the frame before, without the trigger,
    // moved nothing.
    EXPECT_NEAR(channels.Speedbrake, 0.05f, 1e-5f);
    controller.thumbstick.y = -0.1f;
    Frame(true);
    EXPECT_NEAR(channels.Speedbrake, 0.05f, 1e-5f);

    controller.type = ControllerType::Remote;
    controller.touchpad.y = 0.8f;
    // The first touch only sets the reference. Sliding from 0.8 to 0.5 then opens the brake by the
    // distance, 0.3, whatever the frame time.
    Frame(true, true, 0.1f);
    controller.touchpad.y = 0.5f;
    Frame(true, true, 0.1f);
    EXPECT_NEAR(channels.Speedbrake, 0.35f, 1e-5f);
}

TEST(HeadMotionCue, SettlesLevelAndLeansForwardUnderBraking) {
    HeadMotionCue cue;
    HeadMotionCue::Pose pose = cue.Advance({0, 0, 150}, kNoRotation, 0.01f);
    EXPECT_GT(pose.offset.z, -0.002f) << "the jump at the start is not felt";
    for (int i = 0; i < 2000; ++i) pose = cue.Advance({0, 0, 150}, kNoRotation, 0.01f);
    EXPECT_TRUE(Near(pose.offset, {0, -0.029f, 0}));
    EXPECT_TRUE(Near(pose.rotation * kForward, kForward));

    // Losing 0.03 m/s in each 0.01 s is a steady braking of 3 m/s².
    for (int i = 0; i < 1000; ++i) pose = cue.Advance({0, 0, 150 - 0.03f * static_cast<float>(i)}, kNoRotation, 0.01f);
    EXPECT_NEAR(pose.offset.z, 0.03f, 1e-3f);
    EXPECT_GT((pose.rotation * kForward).y, 0.05f);
}

}  // namespace
}  // namespace qlor
