/*
 * Checks how the gear legs and the chute pass through their stages, first as a plain function of
 * the seconds since deployment and then in a flight that runs on simulated time. The flight tests
 * share a fixture that starts the vehicle and leaves the commands to the test, which arms,
 * deploys, flies to a moment and reads the state. A command given too early or a second time must
 * change nothing.
 */
#include <array>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/qlor_time.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

constexpr float kStep = 1.0f / 72;

float Area(float radius) { return std::numbers::pi_v<float> * radius * radius; }

TEST(ChuteOpening, WaitsForThePilotChuteThenOpensReefedAndThenFully) {
    const struct {
        float seconds;  // since the deployment
        float reef, open, areaM2;
    } stages[] = {{0.5f, 0, 0, 0},    {1.9f, 0, 0, 0},      {2.5f, 0.5f, 0, Area(0.83f)}, {3, 1, 0, 8.657f},
                  {4, 1, 0, 8.657f},  {6.5f, 1, 0, 8.657f}, {7, 1, 0.5f, Area(2.905f)},   {7.5f, 1, 1, 54.106f},
                  {60, 1, 1, 54.106f}};
    for (const auto& [seconds, reef, open, area] : stages) {
        const ChuteOpening opening = GearSettings{}.ChuteOpeningAt(seconds);
        EXPECT_NEAR(opening.reef, reef, 1e-5f) << seconds;
        EXPECT_NEAR(opening.open, open, 1e-5f) << seconds;
        EXPECT_NEAR(Area(opening.radius), area, 0.01f) << seconds;
    }
}

/// A flight on its way down with the gear's and the chute's commands given by the test.
class LandingGearTest : public FlightFixture {
protected:
    LandingGearTest() {
        StartFlight();
        RunFrames(1);
    }

    UniversalWheelLandingGear& Gear() const { return *vehicle.gear; }
    static float Now() { return QLorTime::SimulatedTime(); }
    /// Flies until `seconds` of simulated time have passed since `start`.
    void FlyTo(float start, float seconds) {
        // The quarter step of slack keeps float rounding in the clock from costing one more step.
        // The second argument leaves one second beyond the wanted time before the flight is given
        // up.
        FlyUntil([&] { return Now() >= start + seconds - kStep / 4; }, seconds + 1);
    }
};

TEST_F(LandingGearTest, MovesItsLegsInTurnAndLocksWhenTheLastIsDown) {
    Gear().DeployGear();
    EXPECT_FALSE(Gear().GearDeployed()) << "not armed";
    EXPECT_EQ(log.Infos("Gear deployed"), 0);

    // Arming has to come first: the same deploy command was ignored a moment ago, and it left no
    // line in the log.
    Gear().ArmGear();
    Gear().DeployGear();
    const float deployed = Now();
    EXPECT_TRUE(Gear().GearDeployed());
    float noseDown = 0, rightDown = 0, locked = 0;
    // Zero means not yet reached, so each time is taken once, in the first step that shows the leg
    // fully down or the gear locked.
    probe->afterStep = [&] {
        if (noseDown == 0 && Gear().mNoseDeploy == 1) noseDown = Now() - deployed;
        if (rightDown == 0 && Gear().mRightDeploy == 1) rightDown = Now() - deployed;
        if (locked == 0 && Gear().GearDownAndLocked()) locked = Now() - deployed;
    };
    FlyTo(deployed, 0.5f);
    Gear().DeployGear();
    EXPECT_EQ(Gear().Gear.DeploymentTime, deployed) << "a second command keeps the first time";
    // After 0.5 s of the 1.87 s that the left leg takes, it has covered about 0.27 of its travel.
    EXPECT_GT(Gear().mLeftDeploy, 0.2f);
    EXPECT_LT(Gear().mLeftDeploy, 0.3f);
    FlyTo(deployed, 3);
    // The legs move in half steps; the probe sees each whole step.
    EXPECT_NEAR(noseDown, 1.45f, kStep);
    EXPECT_NEAR(rightDown, 1.8f, kStep);
    EXPECT_NEAR(locked, 1.87f, kStep);
    EXPECT_GE(locked, 1.87f - kStep / 2) << "the left leg is the slowest";
    EXPECT_EQ(log.Infos("Gear down and locked"), 1);
    EXPECT_EQ(log.Infos("Gear deployed"), 1);
}

TEST_F(LandingGearTest, TheChuteDragsWithItsOpeningAreaUntilItIsJettisoned) {
    Gear().JettisonChute();
    EXPECT_FALSE(Gear().ChuteJettisoned()) << "nothing to jettison yet";

    Gear().ArmChute();
    Gear().DeployChute();
    const float deployed = Now();
    // The chute's object is already shown at this point although the drag area is still zero,
    // since reefing has not begun at 1.5 s.
    FlyTo(deployed, 1.5f);
    EXPECT_EQ(Gear().Chute.DragArea, 0) << "the pilot chute";
    EXPECT_TRUE(vehicle.gear->ChuteBehaviour->Object().IsActive());
    FlyTo(deployed, 4);
    EXPECT_NEAR(Gear().Chute.DragArea, 8.66f, 0.01f) << "reefed";
    FlyTo(deployed, 7.5f);
    EXPECT_NEAR(Gear().Chute.DragArea, 54.1f, 0.01f) << "fully open";

    Gear().JettisonChute();
    EXPECT_TRUE(Gear().ChuteJettisoned());
    EXPECT_EQ(Gear().Chute.DragArea, 0);
    EXPECT_EQ(log.Infos("Chute jettisoned"), 1);
    const SceneObject& runway = *airfield.runway;
    // Both readings are taken relative to the runway, so they stay comparable even if the scene's
    // coordinates shift while the vehicle flies on.
    const auto onRunway = [&](const SceneObject& object) { return runway.PointToLocal(object.Position()); };
    const float3 dropped = onRunway(Gear().ChuteBehaviour->Object());
    const float3 mount = onRunway(*Gear().ChuteMount);
    FlyTo(Now(), 2);
    EXPECT_EQ(Gear().Chute.DragArea, 0) << "a jettisoned chute pulls no more";
    const float3 fallen = onRunway(Gear().ChuteBehaviour->Object());
    EXPECT_LT(fallen.y, dropped.y - 2) << "it sinks";
    // In the first half second it loses the speed it had; the vehicle flies on.
    const float flown = distance(onRunway(*Gear().ChuteMount), mount);
    EXPECT_GT(flown, 150);
    // The bound scales with the vehicle's own path: if that flew 150 m, the chute may have moved
    // less than 60 m.
    EXPECT_LT(distance(fallen, dropped), 0.4f * flown) << "it stays behind";
    Gear().JettisonChute();
    EXPECT_EQ(log.Infos("Chute jettisoned"), 1);

    Gear().Reinitialize();
    EXPECT_FALSE(Gear().ChuteDeployed());
    EXPECT_FALSE(Gear().ChuteJettisoned());
    EXPECT_FALSE(Gear().ChuteBehaviour->Object().IsActive());
}

TEST_F(LandingGearTest, TheCanopyMovesOnTheFlightsClock) {
    Gear().ArmChute();
    Gear().DeployChute();
    FlyTo(Now(), 4);
    const MeshRenderer& canopy = Gear().ChuteBehaviour->Object().Get<MeshRenderer>();
    const auto shapes = [&] {
        std::array<float, ChuteBehaviour::kShapeCount> weights{};
        for (int shape = 0; shape < ChuteBehaviour::kShapeCount; ++shape)
            weights[shape] = canopy.BlendShapeWeight(shape);
        return weights;
    };
    const auto flying = shapes();
    RunFrames(1);
    EXPECT_NE(shapes(), flying) << "it flutters in flight";

    Settings().gameState = QlorSettings::SimState::SIMULATION_PAUSED;
    // One frame passes before the reference is taken, so that the pause has reached the canopy.
    // The 36 frames after it are half a second, in which a canopy on any other clock would have
    // moved.
    RunFrames(1);
    const auto paused = shapes();
    RunFrames(36);
    EXPECT_EQ(shapes(), paused) << "a paused flight's canopy holds still";
}

}  // namespace
}  // namespace qlor
