#include "support/flight_fixture.h"

#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/physics/physics_world.h"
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

void FlightDriver::PhysicsUpdate(float deltaT) {
    ++physicsUpdates;
    if (QLorPhysics::INSTANCE()->inWarmup()) ++warmupUpdates;
    FixedReferenceFrame::INSTANCE()->SetFixedOrigin(vehicle->root->Get<FixedPositionNode>().FixedPosition());
    navigation->UpdateNavReference(runway->ScenePose());
    OrbiterModel& model = *vehicle->model;
    model.inputChannels.Wind = setup.wind;
    model.inputChannels.AutoPilot = setup.autopilot;
    model.Simulate(deltaT);

    if (vehicle->gear->WOW() && !wheelsStopped) {
        const float3 p = runway->PointToLocal(vehicle->RadarAltitudeReference->Position());
        worstCenterlineFt = std::max(worstCenterlineFt, std::abs(p.x) * MetersToFeet);
    }
    if (afterStep) afterStep();
}

void FlightDriver::OnMainGearTouchdown() {
    const float3 v = vehicle->body->Velocity();
    const float3 p = runway->PointToLocal(vehicle->RadarAltitudeReference->Position());
    auto& main = score.MaingearTouchdownDetails;
    main.Airspeed = vehicle->model->outputChannels.EquivalentAirspeedKts;
    main.VerticalSpeed = -v.y * MetersToFeet;
    main.Groundspeed = length(float2(v.x, v.z)) * Constants::MetersPerSecondToKtots;
    main.DistanceToTouchdownZone = p.z * MetersToFeet + 4900;
    main.DistanceToCenterline = p.x * MetersToFeet;
}

void FlightDriver::OnNoseGearTouchdown() {
    auto& nose = score.NosegearTouchdownDetails;
    nose.Airsped = vehicle->model->outputChannels.EquivalentAirspeedKts;
    nose.SlapdownPitchRate = vehicle->root->DirectionToLocal(vehicle->body->AngularVelocity()).x * kRadToDeg;
    nose.MaximumDistanceToCenterline = vehicle->gear->MaxDistanceToCenterline() * MetersToFeet;
}

void FlightDriver::OnWheelsStop() { wheelsStopped = true; }

void FlightDriver::OnContact(const Contact& contact) {
    if (score.Data.groundCollision || score.Data.objectCollision) return;
    crashed = true;
    if (contact.other != terrainCollider) {
        score.Data.objectCollision = true;
    } else {
        score.Data.groundCollision = true;
    }
}

FlightFixture::FlightFixture() {
    SceneObject::Create("Audio").Add<NewAudio>();
    vehicle = BuildVehicle(Airframe::Load());
    driver = &vehicle.root->Add<FlightDriver>();
    driver->vehicle = &vehicle;
    UniversalWheelLandingGear& gear = *vehicle.gear;
    gear.MainGearTouchdown.Add(Listener<>(driver, &FlightDriver::OnMainGearTouchdown));
    gear.NoseGearTouchdown.Add(Listener<>(driver, &FlightDriver::OnNoseGearTouchdown));
    gear.WheelsStop.Add(Listener<>(driver, &FlightDriver::OnWheelsStop));
}

void FlightFixture::StartFlight(const FlightSetup& setup) {
    const RunwayLocation location = FindRunway(setup);
    if (airfield.site) airfield.site->Destroy();
    FixedReferenceFrame& frame = Frame();
    frame.SetFixedOrigin(GeodeticPosition{location.latitude, location.longitude, 0}.fixedPosition());
    airfield = BuildLevelAirfield(location);
    Settings().newFlight.dateTime = kStartTime.Ticks();

    driver->setup = setup;
    driver->score = Score{};
    driver->score.Data.hacTurnAngle = setup.interceptAngle;
    driver->runway = airfield.runway;
    driver->terrainCollider = airfield.terrainCollider;
    driver->physicsUpdates = driver->warmupUpdates = 0;
    driver->wheelsStopped = driver->crashed = false;
    driver->worstCenterlineFt = 0;

    const FlightPlan plan{.hac = setup.hac,
                          .interceptAngle = setup.interceptAngle,
                          .startDateTime = kStartTime,
                          .latitude = static_cast<float>(location.latitude),
                          .longitude = static_cast<float>(location.longitude)};
    driver->navigation = std::make_shared<Navigation>(
        plan, airfield.runway->ScenePose(), std::shared_ptr<LandingData>(std::shared_ptr<void>(), &driver->score.Data));
    driver->navigation->mAltitudeReference = vehicle.RadarAltitudeReference;
    vehicle.gear->Reinitialize();
    vehicle.gear->RunwayCenterline = airfield.runway;
    vehicle.hud->Reinitialize();
    Model().InitializeFlight(driver->navigation);

    FixedPositionNode& node = vehicle.root->Get<FixedPositionNode>();
    node.SetFixedPosition(frame.ToFixed(vehicle.root->Position()));
    node.SetFixedRotation(frame.sceneToFixedRotation * vehicle.root->Rotation());
    frame.SetFixedOrigin(node.FixedPosition());

    QLorPhysics::INSTANCE()->doWarmup = true;
    Settings().gameState = QlorSettings::SimState::SIMULATION_RUNNING;
}

bool FlightFixture::FlyUntil(const std::function<bool()>& done, float seconds) {
    const float end = QLorTime::SimulatedTime() + seconds;
    while (!done() && QLorTime::SimulatedTime() < end) engine->RunFrame();
    return done();
}

Navigation& FlightFixture::Nav() const { return *driver->navigation; }

OrbiterModel& FlightFixture::Model() const { return *vehicle.model; }

}  // namespace qlor
