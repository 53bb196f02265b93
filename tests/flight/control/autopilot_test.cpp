/*
 * Drives the autopilot with made-up sensor readings and checks the commands it puts out. No flight
 * is simulated: a test sets altitude, speed and wheel contacts, runs some steps, and reads the
 * command channels, so the readings stay put until the test changes them. The autopilot keeps
 * state between steps and between the cases of a loop, which makes the order of calls part of what
 * is tested.
 */
#include "flight/control/autopilot.h"

#include <gtest/gtest.h>

#include "app/debug_readouts.h"
#include "engine/core/per_engine.h"
#include "flight/guidance/navigation.h"
#include "flight/qlor_time.h"
#include "support/expect.h"
#include "support/log_capture.h"

namespace qlor {
namespace {

using ChuteMode = AutoPilotConfiguration::CHUTE_AUTO_MODE;

constexpr float kStep = 1.0f / 72;

class AutoPilotTest : public testing::Test {
protected:
    // Speed and glideslope target agree at 300 knots, so there is no speed error to begin with.
    AutoPilotTest() {
        Fly(10'000, 300);
        nav.mMachKeas = 600;
        nav.mGlideslope.speed = 300;
    }

    // Writes the speed to both the navigation and the sensors, so that the two can't disagree. The
    // position is left alone.
    void Fly(float altitudeFt, float keas) {
        nav.AltitudeFt = altitudeFt;
        nav.EquivalentAirspeedKnots = keas;
        sensors.velocity = nav.mVelocity = {0, 0, keas * Constants::KnotsToMetersPerSecond};
    }

    /// Returns how often the alarm sounded.
    int Run(float seconds = kStep) {
        int alarms = 0;
        // Rounding matters: 3 s divided by the step may come out just under 216, and truncation
        // would lose a step.
        for (long i = 0; i < std::lround(seconds / kStep); ++i) {
            // The clock moves along with the step, for logic that reads the time instead of adding
            // up steps.
            QLorTime::SetSimulatedTime(QLorTime::SimulatedTime() + kStep);
            autopilot.ComputeDAPCommands(pilot, sensors, kStep);
            alarms += autopilot.SoundsDisengageAlarm();
        }
        return alarms;
    }

    Registry registry;
    LogCapture log;
    Navigation nav{{}, {}};
    // The sensors refer to nav itself, so later changes by Fly reach the autopilot; nav must be
    // declared first.
    AutoPilot::Sensors sensors{.navigation = nav, .mass = 90'572};
    InputChannels pilot;
    AutoPilot autopilot;
    const InputChannels& command = autopilot.CommandChannels;
};

TEST_F(AutoPilotTest, LowersTheGearByAltitudeOrForWantOfASpeedBrake) {
    const struct {
        float altitudeFt;
        // The gear goes down below 300 ft, not at 300. A speed brake stuck closed lowers it at any
        // height, here 30,000 ft.
        bool stuckClosed, armed, deployed;
    } cases[] = {
        {2000, false, false, false}, {300, false, true, false}, {299, false, true, true}, {30'000, true, true, true}};
    for (const auto [altitudeFt, stuckClosed, armed, deployed] : cases) {
        Fly(altitudeFt, 300);
        sensors.speedbrakeStuckClosed = stuckClosed;
        Run();
        EXPECT_EQ(command.ArmGear, armed) << altitudeFt;
        EXPECT_EQ(command.DeployGear, deployed) << altitudeFt;
    }
}

TEST_F(AutoPilotTest, RollComesBeforePitchAndLeavesThePilotsStickAlone) {
    pilot.Roll = pilot.Pitch = 1;
    Run(3);
    EXPECT_EQ(pilot.Roll, 1);
    EXPECT_FLOAT_EQ(command.Roll, 0.8f);
    EXPECT_LT(command.Pitch, 0.6f);

    // Both the plain and the biased attitude are set, so the bank is the same whichever one is
    // read.
    nav.AttitudeDirection.roll = nav.BiasedAttitudeDirection.roll = 60;
    Run(2);
    EXPECT_LT(command.Roll, 0) << "beyond 55° of bank it rolls back against the stick";
}

TEST_F(AutoPilotTest, HandsTheShapedStickOverWhenSlowAndSaysSoOnce) {
    pilot.Pitch = -0.5f;
    EXPECT_EQ(Run(2), 0);
    Fly(1000, 170);
    // The alarm sounds in just one of these 216 steps.
    EXPECT_EQ(Run(3), 1);
    // The stick is shaped even when handed over: half a deflection becomes a quarter, with its
    // sign kept.
    EXPECT_FLOAT_EQ(command.Pitch, -0.25f);
    Fly(99, 170);
    EXPECT_EQ(Run(1), 0);
    EXPECT_LT(command.Pitch, -0.5f) << "near the ground it is back in charge";
}

TEST_F(AutoPilotTest, HoldsTheSpeedThenSetsTheSpeedBrakeOnceByEnergy) {
    Fly(10'000, 310);
    Run(3);
    EXPECT_EQ(command.Speedbrake, 1);

    // Solves E = m(v²/2 + gh) for v with E = 2 GJ at 2900 ft, which gives about 318 knots.
    const float keasFor2GJ = std::sqrt(2 * (2e9f / sensors.mass - 9.81f * 2900 * 0.3048f)) * 1.9438444f;
    Fly(2900, keasFor2GJ);
    sensors.wind = {0, 0, 2};
    Run();
    // The energy asks for 0.22, and the wind of 2 m/s along the flight path takes off 0.06.
    EXPECT_NEAR(command.Speedbrake, 0.22f - 0.06f, 1e-3f);
    EXPECT_EQ(autopilot.SmartSpeedbrakeState(), 1);
    // Far more speed at a lower height must not change the setting once it has been made.
    Fly(1000, 400);
    Run(1);
    EXPECT_NEAR(command.Speedbrake, 0.16f, 1e-3f);
}

TEST_F(AutoPilotTest, WorksTheChuteBySpeedAndWheels) {
    const struct {
        ChuteMode mode;
        float keas;
        bool noseDown, deploy, jettison;
    } cases[] = {{ChuteMode::NOMINAL_DEPLOY, 196, false, false, false},
                 {ChuteMode::NOMINAL_DEPLOY, 194, false, true, false},
                 {ChuteMode::LATE_DEPLOY, 180, false, false, false},
                 {ChuteMode::LATE_DEPLOY, 180, true, true, false},
                 {ChuteMode::OFF, 100, true, false, false},
                 {ChuteMode::NOMINAL_DEPLOY, 54, true, true, true}};
    sensors.WOW = true;
    // The third case expects no chute right after one was deployed, so the command follows the
    // present mode and readings and is not latched.
    for (const auto [mode, keas, noseDown, deploy, jettison] : cases) {
        pilot.AutoPilot.DeployChute = mode;
        sensors.WONG = noseDown;
        Fly(0, keas);
        Run();
        EXPECT_EQ(command.DeployChute, deploy) << keas;
        EXPECT_EQ(command.JettisonChute, jettison) << keas;
    }
}

TEST_F(AutoPilotTest, BrakesFromTheMidpointAndSteersWithTheBrakes) {
    sensors.WOW = sensors.WONG = true;
    pilot.Yaw = 0.4f;
    Fly(0, 100);
    nav.mPosition.z = -1;
    Run(1);
    // Before the midpoint the brakes only steer: yaw asks for -0.1 on the left, which is clamped
    // to 0, and 0.1 on the right.
    EXPECT_TRUE(Near(float2(command.WheelbrakeLeft, command.WheelbrakeRight), {0, 0.1f}));
    EXPECT_TRUE(Near(DebugReadouts::Get().wheelbrakes, {-0.1f, 0.1f})) << "the read-out is taken before the clamp";
    EXPECT_NEAR(command.NoseWheelSteering, 0.2f, 1e-4f);

    nav.mPosition.z = 1;
    sensors.acceleration.z = -4 * 0.3048f;
    Run(1);
    // Past the midpoint the same 0.1 is taken from and added to a common 0.5.
    EXPECT_TRUE(Near(float2(command.WheelbrakeLeft, command.WheelbrakeRight), {0.4f, 0.6f}));

    Fly(0, 0);
    Run(5);
    EXPECT_EQ(command.WheelbrakeLeft, 1);
    EXPECT_EQ(command.Rudder, 0.4f);
}

TEST(AutoPilot, TakesRatesTheShortWayRound) {
    // From 179 to -179 is +2 and not -358, and from 2 to 359 is -3; dividing by 0.5 s gives 4 and
    // -6.
    EXPECT_TRUE(Near(AutoPilot::ComputeAttitudeRates({-179, 1, 359}, {179, 0, 2}, 0.5f), {4, 2, -6}));
}

}  // namespace
}  // namespace qlor
