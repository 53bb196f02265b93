/*
 * Flies the vehicle through the flight fixture and checks what the model, navigation, instruments
 * and score report. StartFlight prepares an approach, and the first frame after it runs the whole
 * warm-up plus one regular step, so most tests run one frame before they read a step's results.
 * Setting gameState moves the model between flight, pause, end and replay, while the fixture's
 * probe counts steps and calls a hook after them. The last tests land by autopilot or count heap
 * allocations inside the steps.
 */
#include "flight/orbiter_model.h"

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "allocations/allocations.h"
#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/shading/material.h"
#include "engine/scene/scene_object.h"
#include "flight/airframe.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/corridor.h"
#include "flight/guidance/hac.h"
#include "flight/guidance/navigation.h"
#include "support/expect.h"
#include "support/flight_fixture.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;

// Pins the summed force and torque for one fixed airflow. The flow has no sideways part, so the
// side force and the torques about y and z have to cancel to within 1.
TEST(Airframe, SumsToTheForceOfItsNotes) {
    AerodynamicsModel model = Airframe::Load().aerodynamics;
    WingtipData tips;
    const ForceAndTorque sum = model.ComputeForceAndTorque(
        {.airflow = {0, 15, -150}, .density = 1.225f, .worldToNav = ComposeMatrix({0, 1000, 0}, kNoRotation)}, tips);
    EXPECT_NEAR(sum.force.x, 0, 1);
    EXPECT_NEAR(sum.force.y, 1'426'334, 50);
    EXPECT_NEAR(sum.force.z, -8682, 5);
    EXPECT_NEAR(sum.torque.x, 1'325'531, 50);
    EXPECT_NEAR(sum.torque.y, 0, 1);
    EXPECT_NEAR(sum.torque.z, 0, 1);
}

class OrbiterModelTest : public FlightFixture {};

TEST_F(OrbiterModelTest, StartsTheFinalApproachOnTheGlideslopeAfterAWarmupInOneStep) {
    StartFlight();
    EXPECT_EQ(Nav().mGuidance.taemPhase, TAEM_PHASE::CAPT);
    EXPECT_NEAR(Nav().mNavToWorld[3].x, 0, 1e-3f);
    // Runway-local metres times 3.28084 are feet. z grows along the landing direction, so -49,750
    // lies that far short of the runway's origin.
    const float3 start = airfield.runway->PointToLocal(vehicle.root->Position()) * 3.28084f;
    EXPECT_NEAR(start.z, -49'750, 1);
    EXPECT_NEAR(start.y, 12'648, 1);
    // Right after the start the simulation may be stopped or warming up, but it must not be
    // running regular steps yet.
    EXPECT_FALSE(QLorPhysics::INSTANCE()->runSimulation && QLorPhysics::INSTANCE()->inWarmup() == false);

    RunFrames(1);
    // One frame runs 10 s × 72 = 720 warm-up steps and then one regular step, which makes 721 in
    // all and a simulated time of about 10.01 s.
    EXPECT_EQ(probe->physicsUpdates, 721);
    EXPECT_EQ(probe->warmupUpdates, 720);
    EXPECT_FALSE(QLorPhysics::INSTANCE()->inWarmup());
    EXPECT_NEAR(QLorTime::SimulatedTime(), 721.0f / 72, 1e-3f);

    const float3 after = airfield.runway->PointToLocal(vehicle.root->Position()) * 3.28084f;
    EXPECT_GT(after.z, start.z + 3000) << "it flies toward the runway";
    EXPECT_NEAR(Nav().mGlideslopeDelta, 0, 300) << "and stays near the glideslope";
    EXPECT_NEAR(std::abs(after.x), 0, 20);
}

TEST_F(OrbiterModelTest, WarmsUpForTenSecondsAtAnyStepRate) {
    // Set before the flight starts, so that the warm-up is counted with this step: 10 s × 120 =
    // 1200.
    Time::SetFixedStep(1.0f / 120);
    StartFlight();
    RunFrames(1);
    EXPECT_EQ(probe->warmupUpdates, 1200);
}

TEST_F(OrbiterModelTest, RecordsOneFrameEverySixStepsAfterTheWarmup) {
    StartFlight();
    RunFrames(1);
    EXPECT_EQ(Model().RecordedFrameCount(), 0) << "nothing is recorded in the first 10 s";
    // Starts at 1 because the frame above already ran one regular step after the warm-up. The
    // limit of 20 ends the loop if nothing is ever recorded.
    int steps = 1;
    while (Model().RecordedFrameCount() == 0 && steps < 20) {
        RunFrames(1);
        ++steps;
    }
    EXPECT_GE(steps, 6);
    EXPECT_LE(steps, 7);
    RunFrames(60);
    // The frame that ended the loop plus 60 / 6 = 10 more.
    EXPECT_EQ(Model().RecordedFrameCount(), 11);
}

TEST_F(OrbiterModelTest, SwitchesToTheRadarBelowTenThousandFeetAndKeepsNavigationOverEmptySpace) {
    StartFlight();
    RunFrames(1);
    EXPECT_FALSE(Nav().altitudeIsRadar) << "the approach starts above 12,000 ft";

    bool switched = false;
    float lastNavigationFt = 0;
    // The hook runs after a step and overwrites lastNavigationFt last, so at the switch it still
    // holds the altitude of the step before. The `switched` flag lets the checks run once only.
    probe->afterStep = [&] {
        if (!switched && Nav().altitudeIsRadar) {
            switched = true;
            EXPECT_LT(lastNavigationFt, 10'050) << "the step before it was just above the switch";
            EXPECT_NEAR(Nav().AltitudeFt, Nav().mPosition.y, 5) << "over level ground radar and navigation agree";
        }
        lastNavigationFt = Nav().mPosition.y;
    };
    EXPECT_TRUE(FlyUntil([&] { return switched; }, 60));
    EXPECT_EQ(Model().outputChannels.AltitudeFt, Nav().AltitudeFt);
    // The hook captures this test's locals by reference, so it is taken off before they go out of
    // scope.
    probe->afterStep = nullptr;

    // With the ground collider off the radar has nothing to hit. The altitude must fall back to
    // navigation although the vehicle is still below 10,000 ft, as the last check confirms.
    airfield.terrainCollider->SetEnabled(false);
    RunFrames(1);
    EXPECT_FALSE(Nav().altitudeIsRadar);
    EXPECT_EQ(Nav().AltitudeFt, Nav().mPosition.y);
    EXPECT_LT(Nav().AltitudeFt, 10'000);
}

TEST_F(OrbiterModelTest, ResetsThePilotsStickAndFollowsTheGameState) {
    StartFlight();
    RunFrames(1);
    // Values other than zero, so that the reset checked at the end of the test can be seen to do
    // something.
    Model().inputChannels.Roll = Model().inputChannels.Yaw = Model().inputChannels.Pitch = 0.7f;
    Settings().gameState = SIMULATION_PAUSED;
    EXPECT_FALSE(QLorPhysics::INSTANCE()->runSimulation);
    EXPECT_TRUE(NewAudio::INSTANCE()->IsPaused());
    const int updates = probe->physicsUpdates;
    RunFrames(5);
    EXPECT_EQ(probe->physicsUpdates, updates) << "a pause stops the steps";

    Settings().gameState = SIMULATION_RUNNING;
    RunFrames(100);
    Settings().gameState = SIMULATION_ENDED;
    // One frame every six steps makes at least 16 out of the 100 steps above. The replay state
    // below needs these frames, since its clock starts at the time of the first one.
    EXPECT_GE(Model().ReplayFrames.size(), 16u);
    Settings().gameState = REPLAY_RUNNING;
    EXPECT_TRUE(QLorTime::InReplay());
    EXPECT_EQ(QLorTime::SimulatedTime(), Model().ReplayFrames.front().time);

    Model().Reinitialize();
    EXPECT_EQ(Model().inputChannels.Roll, 0);
    EXPECT_EQ(Model().inputChannels.Pitch, 0);
    EXPECT_EQ(Model().inputChannels.Yaw, 0);
    // The speedbrake goes back to half, not to zero like the stick and rudder inputs. Reinitialize
    // also leaves the replay clock and ends in the paused state.
    EXPECT_EQ(Model().inputChannels.Speedbrake, 0.5f);
    EXPECT_EQ(Settings().gameState.Get(), SIMULATION_PAUSED);
    EXPECT_FALSE(QLorTime::InReplay());
}

TEST_F(OrbiterModelTest, FillsTheInstrumentsFromTheStep) {
    // The default value compares equal as a whole, so a field filled in before a flight starts
    // would fail here.
    EXPECT_EQ(Model().CollectPrimaryFlightDisplay(), PrimaryFlightDisplay{}) << "no flight, no readings";
    StartFlight();
    RunFrames(1);
    const PrimaryFlightDisplay pfd = Model().CollectPrimaryFlightDisplay();
    EXPECT_EQ(pfd.Throttle, "AUTO");
    EXPECT_EQ(pfd.Velocity, Nav().EquivalentAirspeedKnots);
    EXPECT_EQ(pfd.Altitude, Nav().AltitudeFt);
    // KSC lies 10 ft above the ellipsoid, the body's centre 17 ft above the wheels, and the level ground, flat, rises
    // above the round earth by some 35 ft at this range.
    EXPECT_NEAR(pfd.AltASL, pfd.Altitude + 10 + 17 + 35, 10);
    EXPECT_LT(pfd.AltitudeDot, -50) << "ft/s, on a steep glideslope";
    EXPECT_NEAR(pfd.Acceleration, 1, 0.3f) << "g, in a steady glide";
    EXPECT_GT(pfd.Alpha, 0);
    EXPECT_LT(pfd.Mach, 0.9f);
    EXPECT_EQ(pfd.glideslopeError, vehicle.hud->mHudConfig.glideslopeIndicator * 0.5f);
}

/// The corridor is drawn in the runway's frame, placed on the runway, seen 2000 m ahead, and hidden for the replay.
TEST_F(OrbiterModelTest, DrawsTheCorridorOnTheRunwayForEachFlightAndHidesItForTheReplay) {
    MeshRenderer& corridor = SceneObject::Create("glideslope").Add<MeshRenderer>();
    const std::shared_ptr<Material> material = MakeUnlitMaterial(kWhite);
    // One material slot for each submesh, lines first and triangles second. Both hold the same
    // material, so a single read of _Distance covers them.
    corridor.materials = {material, material};
    orbiter->GlideSlope = corridor;
    for (const float turn : {0.0f, 250.0f}) {
        SCOPED_TRACE(turn);
        // Switched off before each start, so that only StartFlight can be what shows it. The
        // second round also proves that the mesh is rebuilt for another intercept angle and shown
        // again after the replay hid it.
        corridor.Object().SetActive(false);
        StartFlight({.interceptAngle = turn});
        EXPECT_TRUE(corridor.Object().IsActive());
        EXPECT_TRUE(Near(corridor.Object().Position(), airfield.runway->Position()));
        EXPECT_TRUE(Near(corridor.Object().Forward(), airfield.runway->Forward()));
        EXPECT_EQ(material->GetFloat("_Distance"), 2000);

        const CorridorGeometry expected = BuildCorridor(HAC::GetCurrentHAC(), turn, false);
        const MeshData& drawn = corridor.mesh->Data();
        EXPECT_EQ(drawn.positions, expected.positions);
        ASSERT_EQ(drawn.subMeshes.size(), 2u);
        EXPECT_EQ(drawn.subMeshes[0].topology, Topology::Lines);
        EXPECT_EQ(drawn.subMeshes[0].indexCount, std::ssize(expected.lines));
        EXPECT_EQ(drawn.subMeshes[1].topology, Topology::Triangles);
        // Two zones of two triangles with three indices each.
        EXPECT_EQ(drawn.subMeshes[1].indexCount, 12) << "the two touchdown zones";
        // Four positions for each glideslope vertex, plus the 2 × 4 = 8 corners of the touchdown
        // zones.
        EXPECT_EQ(drawn.positions.size(),
                  4 * GetGlideslopeVertices(HAC::GetCurrentHAC(), turn, false, false).size() + 8);

        RunFrames(1);
        Settings().gameState = SIMULATION_ENDED;
        EXPECT_FALSE(corridor.Object().IsActive());
        EXPECT_FALSE(vehicle.externalHuds[0]->IsActive());
        EXPECT_FALSE(vehicle.externalHuds[1]->IsActive());
    }
    EXPECT_GT(BuildCorridor(HAC::GetCurrentHAC(), 250, false).positions.size(),
              BuildCorridor(HAC::GetCurrentHAC(), 250, true).positions.size())
        << "a short approach leaves the turn out";
}

// What is kept of one flight after it ends, because the next StartFlight reuses the same vehicle
// and probe.
struct Landing {
    Score score;
    bool stopped = false;
    float worstCenterlineFt = 0;
    float stopDistanceFt = 0;  ///< from the runway's centre
};

class FinalApproachTest : public FlightFixture {
protected:
    // Flies by autopilot until the wheels stop, a crash, or 400 s. `stopped` is also true after a
    // crash, so a caller that needs a landing has to ask Crashed() as well.
    Landing FlyToWheelsStop(const FlightSetup& setup) {
        StartFlight(setup);
        Landing landing;
        landing.stopped = FlyUntil([&] { return orbiter->WheelsStopped() || Crashed(); }, 400);
        orbiter->computeScore();  // it has been, 3 s after the nose wheel's contact, unless that came later
        landing.score = FlightScore();
        landing.worstCenterlineFt = probe->worstCenterlineFt;
        // Signed along the landing direction: negative is short of the centre, positive is beyond
        // it. Callers that only care about the distance take the absolute value.
        landing.stopDistanceFt =
            airfield.runway->PointToLocal(vehicle.RadarAltitudeReference->Position()).z * Constants::MetersToFeet;
        return landing;
    }
};

TEST_F(FinalApproachTest, TheAutopilotLandsAndStopsOnEveryRunway) {
    // Wind directions are relative to the runway, with the 180° that flight preparation adds: 180 is a headwind.
    const WindParameters calm{}, lightFromTheRight{.Direction = 270, .Speed = 4, .Gust = 1.5f, .Turbulence = 0.15f},
        moderateTailwind{.Direction = 0, .Speed = 8, .Gust = 4, .Turbulence = 0.3f};
    const struct {
        const char* site;
        const char* runway;
        WindParameters wind;
    } runways[] = {{"KSC", "33", calm},   {"KSC", "15", lightFromTheRight},
                   {"EAFB", "22L", calm}, {"EAFB", "04R", moderateTailwind},
                   {"WSSH", "35", calm},  {"WSSH", "17", calm}};
    for (const auto& [site, runway, wind] : runways) {
        const Landing landing = FlyToWheelsStop({.site = site, .runway = runway, .wind = wind});
        const auto& main = landing.score.MaingearTouchdownDetails;
        std::printf(
            "FINAL %s%s wind %.0f kt: %s, score %d, sink %.2f ft/s, %.1f KEAS, zone %.0f ft, centreline %.1f ft "
            "(worst %.1f), slapdown %.2f deg/s, stop %.0f ft from the centre\n",
            site, runway, wind.Speed, std::string(EnumName(landing.score.Grading)).c_str(),
            landing.score.NumericalScore, main.VerticalSpeed, main.Airspeed, main.DistanceToTouchdownZone,
            main.DistanceToCenterline, landing.worstCenterlineFt,
            landing.score.NosegearTouchdownDetails.SlapdownPitchRate, landing.stopDistanceFt);
        const std::string where = std::string(site) + runway;
        EXPECT_TRUE(landing.stopped) << where;
        EXPECT_FALSE(Crashed()) << where;
        // Grades are compared by their order in the enum, so these two checks accept the whole
        // range from SAFE_LANDING to PERFECT_LANDING.
        EXPECT_GE(landing.score.Grading, Score::Grade::SAFE_LANDING) << where << " " << EnumName(landing.score.Failure);
        EXPECT_LE(landing.score.Grading, Score::Grade::PERFECT_LANDING) << where;
        // 7500 ft to either side of the centre is a strip 15,000 ft long.
        EXPECT_LT(std::abs(landing.stopDistanceFt), 7500) << where << " stops on the runway";
        EXPECT_LT(landing.worstCenterlineFt, 150) << where;
    }
}

TEST_F(FinalApproachTest, AStepIsCheapAndAllocatesNothingOnceWarm) {
    StartFlight();
    RunFrames(1);
    RunFrames(200);  // past the first replay frames and the ring's first growth
    OrbiterModel& model = Model();
    constexpr int kSteps = 600;
    std::vector<double> micros;
    // Reserved before the count begins, so that push_back does not allocate inside the measured
    // loop and add to the model's own count.
    micros.reserve(kSteps);
    const std::uint64_t allocationsBefore = AllocationCount();
    for (int i = 0; i < kSteps; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        // Called directly instead of through RunFrames, so the time and the allocations are those
        // of the model's step and not of the rest of a frame.
        orbiter->PhysicsUpdate(1.0f / 72);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    // Read before the sort and the printing, whose own allocations must not count.
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    // Puts the middle sample at index 300 without sorting the rest. The median is only printed;
    // the test passes or fails on the allocation count.
    std::ranges::nth_element(micros, micros.begin() + kSteps / 2);
    std::printf("step: median %.2f us, %.3f allocations per step, %d frames recorded\n", micros[kSteps / 2],
                static_cast<double>(allocations) / kSteps, model.RecordedFrameCount());
    EXPECT_EQ(allocations, 0u);
}

TEST_F(FinalApproachTest, AFlightAfterARestartAllocatesNothingInItsSteps) {
    std::uint64_t before = 0, allocations = 0;
    int steps = 0;
    QLorPhysics& physics = *QLorPhysics::INSTANCE();
    // The count is taken anew at the start of each pass, so allocations between passes, such as
    // those of flight preparation, stay out of the sum. Warm-up passes are left out too.
    physics.passStarting.Add(Listener<>([&] { before = AllocationCount(); }));
    physics.passFinished.Add(Listener<>([&] {
        if (physics.inWarmup()) return;
        allocations += AllocationCount() - before;
        ++steps;
    }));
    // The test's log capture keeps each line; the game's own sink does not allocate.
    LogSink capture = SetLogSink([](LogLevel, std::string_view) {});
    // The chute opens and goes in every flight: its object is switched on and off inside the steps.
    const char* runways[] = {"33", "15", "33"};
    for (int flight = 0; flight < 3; ++flight) {
        EXPECT_TRUE(FlyToWheelsStop({.runway = runways[flight]}).stopped) << flight;
        // Shows that the flight did go through the chute's whole sequence, so the steps that
        // switch its object on and off are among those counted.
        EXPECT_TRUE(vehicle.gear->Chute.Jettisoned()) << flight;
        std::printf("flight %d: %d steps, %llu allocations\n", flight, steps,
                    static_cast<unsigned long long>(allocations));
        // The first flight may still grow the scene's buffers; the ones after a restart find them grown.
        if (flight > 0) {
            EXPECT_EQ(allocations, 0u) << flight;
        }
        // Cleared after each flight, so that what the first one allocates does not count against
        // the next.
        allocations = 0;
        steps = 0;
    }
    SetLogSink(std::move(capture));
}

}  // namespace
}  // namespace qlor
