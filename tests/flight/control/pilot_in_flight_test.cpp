/*
 * Flies the real vehicle model with a simulated hand controller and checks what the pilot's
 * actions do to the commands, the cockpit levers and the camera. StartFlownByHand sets up the
 * settings and starts the flight; after that a test changes the hand and runs frames before it
 * reads results, since input takes effect when a frame runs. A second of flight is 72 frames. The
 * hand is shared through a static accessor, so tests release it and centre the thumbstick when
 * they finish.
 */
#include <gtest/gtest.h>

#include "engine/headset/simulated_headset.h"
#include "engine/scene/scene_object.h"
#include "flight/control/pilot_controls.h"
#include "flight/orbiter_model.h"
#include "flight/qlor_time.h"
#include "support/expect.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using Comfort = QlorSettings::ComfortRating;

/// Whether two rotations turn the forward and up axes alike.
testing::AssertionResult SameTurn(const quaternion& a, const quaternion& b) {
    // Compares turned axes and not components, because q and -q are the same rotation. Two axes
    // are needed: one alone would miss a turn about itself.
    if (Near(a * kForward, b * kForward) && Near(a * kUp, b * kUp)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the rotations differ";
}

/// A flight flown by a person with the simulated hand controller, from the first step after the warm-up.
class PilotInFlightTest : public FlightFixture {
protected:
    void StartFlownByHand(AutoPilotConfiguration autopilot = {}) {
        // The settings have to be in place before the flight starts.
        Settings().settings.player = QlorSettings::Player::USER;
        Settings().settings.showOnboardingAnimation = QlorSettings::OFF;
        StartFlight({.autopilot = autopilot});
        RunFrames(1);
    }

    static SimulatedHeadset& Hand() { return SimulatedHeadset::Get(); }
    InputChannels& Input() const { return Model().inputChannels; }
    float3 Stick() const { return {Input().Pitch, Input().Roll, Input().Yaw}; }
};

TEST_F(PilotInFlightTest, TheStickCommandsFromWhereItWasGrabbedAndTakesOverFromTheAutoland) {
    StartFlownByHand();
    EXPECT_TRUE(orbiter->autopilot.FullAutoland);
    Hand().Grab(20, 0);
    RunFrames(1);
    EXPECT_TRUE(orbiter->stickGrabbed);
    EXPECT_FALSE(orbiter->autopilot.FullAutoland) << "a grab takes over";
    EXPECT_TRUE(Near(Stick(), {0, 0, 0})) << "the grab's first frame is the centre";

    // The command is twice the sine of the turn, limited to 1 either way. 10° gives 0.35; 45°
    // would give 1.41 and is cut to 1; 160° gives the same 0.68 as 20°, since the sine falls again
    // beyond 90°. Roll drives yaw as well.
    const struct {
        float pitch, roll;  // degrees of the controller: nose up, right wing down
        float3 command;     // Pitch, Roll, Yaw
    } turns[] = {{20, 0, {2 * std::sin(20 * kDegToRad), 0, 0}},
                 {0, 10, {0, 2 * std::sin(10 * kDegToRad), 2 * std::sin(10 * kDegToRad)}},
                 {45, -40, {1, -1, -1}},
                 {160, 0, {2 * std::sin(20 * kDegToRad), 0, 0}}};
    for (const auto& [pitch, roll, command] : turns) {
        Hand().Grab(pitch, roll);
        RunFrames(1);
        EXPECT_TRUE(Near(Stick(), command, 1e-3)) << pitch << " " << roll;
        // The stick in the cockpit must show the limited command, not the raw turn of the hand.
        EXPECT_TRUE(SameTurn(vehicle.Stick->LocalRotation(), PilotControls::StickRotation(Input())))
            << pitch << " " << roll;
    }

    Hand().Release();
    RunFrames(1);
    EXPECT_FALSE(orbiter->stickGrabbed);
    EXPECT_TRUE(Near(Stick(), {0, 0, 0}));
    EXPECT_TRUE(SameTurn(vehicle.Stick->LocalRotation(), kNoRotation));
    EXPECT_FALSE(orbiter->autopilot.FullAutoland) << "a release does not give it back";

    Hand().Press(Key::G);
    RunFrames(1);
    EXPECT_TRUE(Input().DeployGear);
    RunFrames(1);
    EXPECT_FALSE(Input().DeployGear) << "only in the frame of the press";
}

TEST_F(PilotInFlightTest, TheAutolandHandsOverAfterThirtySecondsUnlessTheAutopilotIsThePlayer) {
    for (const auto player : {QlorSettings::Player::USER, QlorSettings::Player::AUTO}) {
        StartFlownByHand();
        // StartFlownByHand has just set the player to USER, so the case's own player must be set
        // after it.
        Settings().settings.player = player;
        ASSERT_TRUE(FlyUntil([] { return QLorTime::SimulatedTime() > 29.9f; }, 25));
        EXPECT_TRUE(orbiter->autopilot.FullAutoland);
        // Twenty frames are about 0.28 s, enough to carry the clock from 29.9 s past the 30 s
        // limit.
        RunFrames(20);
        EXPECT_EQ(orbiter->autopilot.FullAutoland, player == QlorSettings::Player::AUTO) << EnumName(player);
    }
}

TEST_F(PilotInFlightTest, TheThumbMovesAManualSpeedBrakeWhileTheStickIsHeld) {
    StartFlownByHand({.Speedbrake = false});
    const float start = Input().Speedbrake;
    // Half a second of full deflection, which would move the brake by 0.225 if the stick were
    // held.
    Hand().SetThumbstick({0, -1});
    RunFrames(36);
    EXPECT_EQ(Input().Speedbrake, start) << "not while the stick is free";

    Hand().Grab(0, 0);
    RunFrames(72);
    // The tolerance allows for one frame of travel more or less.
    EXPECT_NEAR(Input().Speedbrake, start + 0.45f, 0.45f / 72 + 1e-4f) << "pulling back opens it at 0.45 per second";
    EXPECT_TRUE(SameTurn(vehicle.BrakeLever->LocalRotation(), PilotControls::LeverRotation(Input())));
    Hand().SetThumbstick({0, 0.1f});
    const float held = Input().Speedbrake;
    RunFrames(36);
    EXPECT_EQ(Input().Speedbrake, held) << "within the dead zone";
    Hand().SetThumbstick({0, 1});
    // Five seconds at 0.45 would cover 2.25, more than the whole travel, so the brake must run
    // into its stop at 0.
    RunFrames(5 * 72);
    EXPECT_EQ(Input().Speedbrake, 0) << "it never leaves its travel";
    Hand().Release();
    Hand().SetThumbstick({0, 0});
}

TEST_F(PilotInFlightTest, TheLeverStaysWhereItIsWhileTheSpeedBrakeIsAutomatic) {
    StartFlownByHand({.Speedbrake = true});
    // Taken before the grab; a second of full thumbstick would show if the lever followed it.
    const quaternion lever = vehicle.BrakeLever->LocalRotation();
    Hand().Grab(0, 0);
    Hand().SetThumbstick({0, -1});
    RunFrames(72);
    EXPECT_TRUE(SameTurn(vehicle.BrakeLever->LocalRotation(), lever));
    Hand().Release();
    Hand().SetThumbstick({0, 0});
}

TEST_F(PilotInFlightTest, TheCameraRootTakesTheHeadMotionCueOnlyInModerateComfort) {
    Settings().settings.comfortLevel = Comfort::COMFORTABLE;
    StartFlownByHand();
    RunFrames(10);
    // In this comfort level the camera root has a fixed offset. Taking it off gives the seat
    // position to which the moderate level adds the moving cue.
    const float3 base = vehicle.vrCameraRoot->LocalPosition() - float3(0, -0.02f, 0.03f);
    EXPECT_TRUE(SameTurn(vehicle.vrCameraRoot->LocalRotation(), kNoRotation));

    Settings().settings.comfortLevel = Comfort::MODERATE;
    RunFrames(1);
    // One frame is enough for the new level to apply, without a restart of the flight.
    EXPECT_TRUE(Near(vehicle.vrCameraRoot->LocalPosition(), base + Model().ppovOffset, 1e-5));
    EXPECT_TRUE(SameTurn(vehicle.vrCameraRoot->LocalRotation(), Model().ppovRotation));
    EXPECT_LT(Model().ppovOffset.y, -0.02f) << "the view sinks under the force on the seat";
    // The dot product of the turned and the plain up axis is the cosine of the tilt, so a value
    // below cos 1° means more than one degree.
    EXPECT_LT(dot(Model().ppovRotation * kUp, kUp), std::cos(1 * kDegToRad)) << "and tilts in the steep glide";
}

}  // namespace
}  // namespace qlor
