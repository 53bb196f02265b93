/*
 * Makes the vehicle once for each test and lets StartFlight set it down at a new site as often as
 * the test likes. StartFlight fills in the settings, the probe and the orbiter's fields before it
 * reinitializes the parts, and FlyUntil then runs the frames. The probe gathers its figures during
 * the physics steps in between.
 */
#include "support/flight_fixture.h"

#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/physics/rigid_body.h"
#include "flight/airframe.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/orbiter_model.h"
#include "foundation/geodesy/fixed_position_node.h"

namespace qlor {
namespace {

using Constants::MetersToFeet;

const DateTime kStartTime(2024, 3, 20, 16, 0, 0);

RunwayLocation FindRunway(const FlightSetup& setup) {
    for (const RunwayLocation& location : RunwayLocation::Load()) {
        if (location.site == setup.site && location.runway == setup.runway) return location;
    }
    throw ArgumentError("No runway {0}{1}", setup.site, setup.runway);
}

}  // namespace

void FlightProbe::PhysicsUpdate(float /*deltaT*/) {
    ++physicsUpdates;
    if (QLorPhysics::INSTANCE()->inWarmup()) ++warmupUpdates;
    UniversalWheelLandingGear& gear = *vehicle->gear;
    // Measures only from touchdown until the wheels stop. In the runway's own frame x runs across
    // it, so a point at x = -3 m is 9.8 ft off the centerline; the larger offset to either side is
    // kept.
    if (gear.WOW() && !gear.WheelsStopped) {
        const float3 p = runway->PointToLocal(vehicle->RadarAltitudeReference->Position());
        worstCenterlineFt = std::max(worstCenterlineFt, std::abs(p.x) * MetersToFeet);
    }
    // Comes last, so the callback sees the counts of this step. It may be empty, and calling an
    // empty function would throw.
    if (afterStep) afterStep();
}

FlightFixture::FlightFixture() {
    SceneObject::Create("Audio").Add<NewAudio>();
    Settings().settings.player = QlorSettings::Player::AUTO;
    vehicle = BuildVehicle(Airframe::Load());
    orbiter = &vehicle.root->Add<OrbiterBehaviour>(OrbiterPartsOf(vehicle));
    probe = &vehicle.root->Add<FlightProbe>();
    probe->vehicle = &vehicle;
}

void FlightFixture::StartFlight(const FlightSetup& setup) {
    // Looked up first, so an unknown runway throws while the previous airfield still stands.
    const RunwayLocation location = FindRunway(setup);
    if (airfield.site) airfield.site->Destroy();
    Frame().SetFixedOrigin(GeodeticPosition{location.latitude, location.longitude, 0}.fixedPosition());
    airfield = BuildLevelAirfield(location);
    Settings().newFlight.dateTime = kStartTime.Ticks();
    Settings().newFlight.approach.hacSide = setup.hacSide;
    Settings().newFlight.approach.entryPoint = setup.entryPoint;

    probe->runway = airfield.runway;
    probe->physicsUpdates = probe->warmupUpdates = 0;
    probe->worstCenterlineFt = 0;

    orbiter->SceneWorldReference = airfield.site;
    orbiter->RunwayCenterAndOrientation = airfield.runway;
    orbiter->terrainCollider = airfield.terrainCollider;
    orbiter->HACTurnAngle = setup.interceptAngle;
    orbiter->Wind = setup.wind;
    orbiter->autopilot = setup.autopilot;
    // These read a finished setup: the fields above must be set before, and the game runs only
    // after all three.
    vehicle.gear->Reinitialize();
    vehicle.hud->Reinitialize();
    orbiter->Reinitialize();
    Settings().gameState = QlorSettings::SimState::SIMULATION_RUNNING;
}

// If `done` already holds, no frame is run. It is asked again after the loop, so it must give the
// same answer twice without a frame between.
bool FlightFixture::FlyUntil(const std::function<bool()>& done, float seconds) {
    const float end = QLorTime::SimulatedTime() + seconds;
    while (!done() && QLorTime::SimulatedTime() < end) engine->RunFrame();
    return done();
}

Navigation& FlightFixture::Nav() const { return orbiter->CurrentNavigation(); }

OrbiterModel& FlightFixture::Model() const { return *vehicle.model; }

}  // namespace qlor
