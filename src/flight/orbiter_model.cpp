/*
 * Steps the orbiter through its approach and landing, records the flight and switches the vehicle
 * between flying, pausing and replaying. Simulate reads the air and wind first, then runs
 * aerodynamics, navigation, autopilot, actuators and displays in that order, and finally moves the
 * body in two half steps. The stages pass data through members such as mBodyframeAirflow,
 * outputChannels and the navigation's AltitudeFt, so moving one stage changes what the later ones
 * see. InitializeFlight must come before Simulate because it creates the autopilot and supplies
 * the navigation. Game state changes arrive through a listener, which compares them with
 * mPreviousGameState to decide what to do.
 */
#include "flight/orbiter_model.h"

#include <algorithm>
#include <cmath>

#include "app/settings/data_binding.h"
#include "audio/new_audio.h"
#include "displays/hud/hud_behaviour.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "flight/air/atmosphere.h"
#include "flight/control/barrel_roll_state_machine.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/universal_wheel.h"
#include "flight/gear/universal_wheel_landing_gear.h"
#include "flight/guidance/navigation.h"
#include "flight/physics/qlor_physics.h"
#include "flight/qlor_time.h"
#include "foundation/geodesy/fixed_position_node.h"
#include "foundation/geodesy/fixed_reference_frame.h"
#include "sky/astronomy.h"
#include "ui/camera/camera_switcher.h"

namespace qlor {
namespace {

using enum QlorSettings::SimState;
using Constants::FeetToMeters;
using Constants::MetersToFeet;

/// From the navigated point's centre of the extended wheels down to their underside, ft.
constexpr float kWheelUndersideFt = 1.8208662f;
// This pulls the body down, while the accelerometer and the displayed vertical acceleration use
// PhysicsWorld's gravity. The two must agree, or a vehicle in free fall would not read zero
// specific force.
constexpr float3 kGravity{0, -9.81f, 0};  // m/s², applied by the step rather than the physics world

constexpr float kBankErrorScale = 666.667f;  // HUD units per unit of bank error

QlorSettings& Settings() { return QlorSettings::Root(); }

// The setting is read again on each call, so a failure switched on in mid-flight takes effect in
// the next step. Any other value of the setting means no jam.
SpeedbrakeJam SpeedbrakeFailure() {
    switch (Settings().newFlight.approach.failures.speedbrake.Get()) {
        case QlorSettings::Speedbrake::OPEN: return SpeedbrakeJam::Open;
        case QlorSettings::Speedbrake::CLOSE: return SpeedbrakeJam::Closed;
        default: return SpeedbrakeJam::None;
    }
}

float3 NormalizeOrZero(float3 v) { return SafeNormalize(v); }

}  // namespace

OrbiterModel::OrbiterModel(Setup setup) : mSetup(std::move(setup)) {}

OrbiterModel::~OrbiterModel() = default;

// The body must be found before Reinitialize, which writes its mass. The listener is registered
// after Reinitialize, so the pause set there is not reported to this object while it is still
// being created.
void OrbiterModel::OnCreate() {
    mNode = Object().Get<FixedPositionNode>();
    controlSurfaces = ControlSurfaces(mSetup.aerodynamicsModel.wingSections);
    mRigidbody = Object().Get<RigidBody>();
    mLandingGear = Object().Get<UniversalWheelLandingGear>();
    mSetup.HUD->OrbiterImpl = this;
    Reinitialize();
    mGameStateListener = Listener<SimState>(this, &OrbiterModel::OnGameStateChanged);
    DataBinding::INSTANCE()->AddPropertyChangeListener<SimState>("gameState", mGameStateListener);
}

// The listener holds a pointer to this object and must not outlive it. The binding itself may
// already be gone at shutdown, hence the test.
void OrbiterModel::OnDestroy() {
    if (const auto binding = DataBinding::INSTANCE())
        binding->RemovePropertyChangeListener<SimState>("gameState", mGameStateListener);
}

// Defined here because converting to the base class needs the full gear type, which the header
// only declares.
ILandingGear& OrbiterModel::LandingGear() const { return *mLandingGear; }

// The throw operand leaves the conditional an lvalue, so a reference to the shared navigation is
// returned rather than a copy.
Navigation& OrbiterModel::CurrentNavigation() const {
    return mNavigation ? *mNavigation : throw NullReferenceError("{0} has no flight yet", Name());
}

void OrbiterModel::Reinitialize() {
    if (const auto audio = NewAudio::INSTANCE()) audio->ResetAudio();
    // HalfStep advances the world by hand. With automatic stepping on as well, the body would move
    // twice for the same time.
    PhysicsWorld::Get().autoStep = false;
    actuators = Actuators{};

    RigidBody& body = *mRigidbody;
    body.SetMass(Mass);
    // The moments are per unit mass, so about x this gives 90572 * 102.5 = 9,283,630 kg m².
    body.SetInertiaTensor(Mass * MomentsOfInertia());
    // Drag comes from the aerodynamic sum and ParasiticDrag, and damping in the body would be
    // added on top of it.
    body.linearDrag = body.angularDrag = 0;

    inputChannels.Speedbrake = 0.5f;
    // A pilot's last stick would otherwise carry into the next flight, where the rollout reads it.
    inputChannels.Roll = inputChannels.Pitch = inputChannels.Yaw = 0;
    ResetParticleSystems();
    QLorTime::SetInReplay(false);

    // At one frame every 6 steps, 10,000 frames cover 60,000 steps after the warm-up. The frames
    // gathered from the last flight are dropped along with the old recorder.
    mReplay = std::make_unique<Replay>(kReplayCapacity);
    ReplayFrames.clear();
    mFrame = 0;
    mReplayInterval = kReplayInterval;
    QLorTime::SetSimulatedTime(0);

    // Set before the setting changes. Once the listener is registered, the change below is then
    // seen as paused to paused, which triggers neither Pause nor the end of a flight.
    mPreviousGameState = SIMULATION_PAUSED;
    Settings().gameState = SIMULATION_PAUSED;
    // The orbiter is made before its cameras, which register themselves when they are made: until then there is no
    // sound of theirs to reset.
    if (Singleton<CameraSwitcher>::hasInstance()) CameraSwitcher::INSTANCE()->ResetAudio();
}

// Reinitialize runs first because it clears the controls, clock and recorder that the new flight
// starts from. The autopilot is made anew, so none of its state carries over from an earlier
// flight.
void OrbiterModel::InitializeFlight(std::shared_ptr<Navigation> navigation) {
    Reinitialize();
    mDAP = std::make_unique<AutoPilot>();
    mNavigation = std::move(navigation);
    // A navigation that brings its own reference keeps it. Simulate dereferences the reference in
    // every step, so it has to be set before the first one.
    if (!mNavigation->mAltitudeReference) mNavigation->mAltitudeReference = mSetup.radarAltitudeReference;
    InitializeVehicle();
    mAcceleration = Object().DirectionToLocal(PhysicsWorld::Get().gravity);
    BarrelRollStateMachine::Reset();
    mRigidbody->SetCenterOfMass(float3(0));
}

/// Puts the vehicle at the start of the approach, flying at its target speed.
void OrbiterModel::InitializeVehicle() {
    const Navigation::VehicleStart start = mNavigation->InitializeVehicle();
    RigidBody& body = *mRigidbody;
    body.SetAngularVelocity(float3(0));
    body.SetVelocity(start.velocity);
    Object().SetScenePose(start.pose);
    // The first accelerometer reading would otherwise see the whole start speed gained in one step.
    mVelocity = start.velocity;
    LogInfo("Initialize vehicle, physics pos = {0}", Object().Position());
}

// The length h must be greater than zero, because ReadAccelerometer divides by it. Neither the
// navigation nor the autopilot is tested for null here.
void OrbiterModel::Simulate(float h) {
    Navigation& nav = *mNavigation;
    RigidBody& body = *mRigidbody;
    mStepLength = h;
    // The clock moves first, so everything below works with the time at the end of the step: the
    // first step of a flight sees t = h, not 0.
    QLorTime::SetSimulatedTime(QLorTime::SimulatedTime() + h);
    const float t = QLorTime::SimulatedTime();

    mAltAslMeters = static_cast<float>(FixedReferenceFrame::INSTANCE()->geoid.Altitude(mNode->FixedPosition()));
    const float3 v = body.Velocity();
    ReadAccelerometer(v, h);
    mAirData = AtmosphereNRLMSISE::ComputeAirData(nav.mStartDateTime.AddSeconds(t), nav.mLatitude, nav.mLongitude,
                                                  mAltAslMeters);
    // The navigation is updated further down, so the altitude used for the wind is the one left by
    // the previous step, which may be a radar reading.
    windVector = mAirData.ComputeWind(t, length(v), nav.AltitudeFt, inputChannels.Wind, mChuteWind);

    // The offset is subtracted after the transform, so it is in feet along the navigation's
    // vertical and does not tilt with the vehicle. With the reference 1.82 ft above the origin,
    // the height comes out as about zero.
    const float3 navPosition =
        TransformPoint(nav.mWorldToNav, nav.mAltitudeReference->Position()) - float3(0, kWheelUndersideFt, 0);
    const float3 navVelocity = TransformVector(nav.mWorldToNav, v * FeetToMeters);
    // The wind is subtracted along with the velocity, so a windVector pointing the way the vehicle
    // flies raises the airspeed. With v = (0, 0, 100) and windVector = (0, 0, 10), the airflow is
    // (0, 0, -110) and the true airspeed 110 m/s.
    mWorldAirflow = -v - windVector;
    mTrueAirspeed = length(mWorldAirflow);
    mBodyframeAirflow = Object().DirectionToLocal(mWorldAirflow);
    // Reads the airflow, airspeed and air data set above, and also updates the navigation, so it
    // has to precede everything below that uses altitude or guidance.
    mAerodynamics = ComputeAerodynamics(navPosition, navVelocity);

    // Runs between the navigation update and the autopilot, so that the autopilot, the output
    // channels and the displays all work with the same altitude.
    ReadRadarAltitude();
    RunAutopilot(v, h);
    CommandGearAndChute();
    MoveActuators(h);
    // Taken once, in body axes, and handed to both halves, so it turns with the vehicle if the
    // first half rotates it.
    const float3 drag = ParasiticDrag();
    PublishOutputs();
    BarrelRollStateMachine::ProcessOrientation(nav.BiasedAttitudeDirection.roll);
    // The flight display reads its glideslope and bank errors from the HUD's record, so the HUD
    // must be built first. The replay frame copies both records and therefore comes last.
    mSetup.HUD->MakeHudConfig();
    makePfdConfig();
    if (QLorTime::SimulatedTime() > QLorTime::kWarmupTime) RecordReplayFrame();

    HalfStep(drag, h / 2);
    HalfStep(drag, h / 2);
}

void OrbiterModel::ReadAccelerometer(float3 velocity, float deltaT) {
    // Subtracting gravity turns acceleration into what an accelerometer feels. At a constant
    // velocity the first term is zero and the result is 9.81 m/s² upwards, while in free fall the
    // two terms cancel.
    const float3 specificForce = (velocity - mVelocity) / deltaT - PhysicsWorld::Get().gravity;
    // A low-pass filter that takes a tenth of the new reading in each step. After a sudden change,
    // 0.9^10, or about 35% of the difference, is still left ten steps later, and the lag in
    // seconds depends on the step length.
    mAcceleration = 0.9f * mAcceleration + 0.1f * Object().DirectionToLocal(specificForce);
    mVelocity = velocity;
}

/// The sum over the wing sections, with turbulence; then the navigation update, which needs this step's airspeed.
ForceAndTorque OrbiterModel::ComputeAerodynamics(float3 navPosition, float3 navVelocity) {
    Navigation& nav = *mNavigation;
    const SceneObject& vehicle = Object();
    const AerodynamicsModel::Conditions conditions{
        .airflow = mBodyframeAirflow,
        .angularVelocity = vehicle.DirectionToLocal(mRigidbody->AngularVelocity()),
        .density = mAirData.density,
        .turbulence = TurbulenceStrength(inputChannels.Wind.Turbulence, navPosition.y),
        .position = vehicle.Position(),
        .rotation = vehicle.Rotation(),
        .worldToNav = nav.mWorldToNav};
    const ForceAndTorque sum = mSetup.aerodynamicsModel.ComputeForceAndTorque(conditions, mWingtips);
    // The wheel height and velocity are passed in the navigation's own axes, but the rotation is
    // the vehicle's in the scene.
    nav.Compute(navPosition, navVelocity, mTrueAirspeed, vehicle.Rotation(), mAirData);
    return sum;
}

/// Below 10,000 ft the altitude is the radar's, if it sees ground; over empty space the navigation's stays.
void OrbiterModel::ReadRadarAltitude() {
    Navigation& nav = *mNavigation;
    nav.altitudeIsRadar = false;
    // Exactly 10,000 ft still counts as navigation altitude. The flag was cleared above, so it is
    // true only in a step whose altitude really came from the radar.
    if (nav.AltitudeFt >= kRadarAltitudeFt) return;
    if (const std::optional<float> radar = mLandingGear->GetRadarAltitude()) {
        nav.AltitudeFt = *radar * MetersToFeet;
        nav.altitudeIsRadar = true;
    }
}

// Fills the autopilot's CommandChannels from the pilot's inputs, and CommandGearAndChute and
// MoveActuators then act on those. Only a speedbrake jammed closed is reported to the autopilot;
// one jammed open reaches the actuators alone.
void OrbiterModel::RunAutopilot(float3 velocity, float deltaT) {
    const AutoPilot::Sensors sensors{.navigation = *mNavigation,
                                     .velocity = velocity,
                                     .acceleration = mAcceleration,
                                     .wind = windVector,
                                     .mass = Mass,
                                     .WOW = mLandingGear->WOW(),
                                     .WONG = mLandingGear->WONG(),
                                     .speedbrakeStuckClosed = SpeedbrakeFailure() == SpeedbrakeJam::Closed};
    mDAP->ComputeDAPCommands(inputChannels, sensors, deltaT);
    if (mDAP->SoundsDisengageAlarm()) {
        if (const auto audio = NewAudio::INSTANCE()) audio->PlaySource(NewAudio::ESource::AUDIOSOURCE_SAS_DISENGAGE);
    }
}

/// Every step while a flag stays set, in this order.
void OrbiterModel::CommandGearAndChute() {
    const InputChannels& command = mDAP->CommandChannels;
    UniversalWheelLandingGear& gear = *mLandingGear;
    if (command.ArmGear) gear.ArmGear();
    if (command.DeployGear) gear.DeployGear();
    if (command.ArmChute) gear.ArmChute();
    if (command.DeployChute) gear.DeployChute();
    if (command.JettisonChute) gear.JettisonChute();
}

/// The actuators follow the autopilot's commands at the rates the hydraulics allow; the gear takes steering and brakes.
void OrbiterModel::MoveActuators(float deltaT) {
    const InputChannels& command = mDAP->CommandChannels;
    actuators.Move(command, inputChannels.ActiveHydraulicsSystems, SpeedbrakeFailure(), deltaT);
    actuators.Publish(outputChannels);
    controlSurfaces.SetDeflections(outputChannels);
    mLandingGear->SetNosewheelSteering(actuators.noseWheel.value);
    mLandingGear->SetWheelBrakes(command.WheelbrakeLeft, command.WheelbrakeRight);
}

/// Body axes, along the airflow.
float3 OrbiterModel::ParasiticDrag() const {
    // Dynamic pressure, half of density times airspeed squared. At 1.225 kg/m³ and 100 m/s it is
    // 6125 Pa, and with the area of 30 m² and the coefficient of 0.33 the drag is about 60,600 N.
    // The airflow already points backwards past the vehicle, so the force needs no change of sign.
    const float q = 0.5f * mAirData.density * dot(mBodyframeAirflow, mBodyframeAirflow);
    return NormalizeOrZero(mBodyframeAirflow) * (q * DragArea * CoefficientOfDrag);
}

// Runs before makePfdConfig, which takes attitude and equivalent airspeed from these channels. The
// radius error is forced to zero outside the HAC phases, so that no stale value is shown.
void OrbiterModel::PublishOutputs() {
    const Navigation& nav = *mNavigation;
    const Guidance& guidance = nav.mGuidance;
    outputChannels.AltitudeFt = nav.AltitudeFt;
    outputChannels.Attitude = nav.BiasedAttitudeDirection;
    outputChannels.EquivalentAirspeedKts = nav.EquivalentAirspeedKnots;
    outputChannels.GlideslopeError = nav.mGlideslopeDelta;
    outputChannels.HacRadiusError = IsOnHac(guidance.taemPhase) ? guidance.radiusError : 0;
    outputChannels.TaemPhase = guidance.taemPhase;
}

void OrbiterModel::makePfdConfig() {
    if (!mNavigation) {
        mPfdConfig = {};
        return;
    }
    const Navigation& nav = *mNavigation;
    const float3 velocity = mRigidbody->Velocity();
    // The angles below come from the direction of motion in body axes, not from the airflow, so
    // wind does not enter them. Without motion the direction is zero and both angles are zero.
    const float3 direction = NormalizeOrZero(Object().DirectionToLocal(velocity));
    const HudConfig& hud = mSetup.HUD->mHudConfig;
    PrimaryFlightDisplay& pfd = mPfdConfig;
    pfd.Heading = outputChannels.Attitude.heading;
    pfd.Pitch = outputChannels.Attitude.pitch;
    pfd.Roll = outputChannels.Attitude.roll;
    pfd.AdfHeading = pfd.AdfOffset = 0;
    pfd.Velocity = nav.EquivalentAirspeedKnots;
    // Body y points up, so motion towards the belly gives a positive angle: a y component of
    // -0.1736 yields about 10 degrees.
    pfd.Alpha = -std::asin(direction.y) * kRadToDeg;
    pfd.Altitude = nav.AltitudeFt;
    pfd.VerticalSpeed = 0;
    pfd.Acceleration = mAcceleration.y / Constants::Gravity;
    pfd.DeltaIncline = pfd.XTrack = 0;
    pfd.DAP.clear();
    pfd.Throttle = "AUTO";
    pfd.KEAS = outputChannels.EquivalentAirspeedKts;
    pfd.Beta = std::asin(direction.x) * kRadToDeg;
    pfd.glideslopeError = hud.glideslopeIndicator * 0.5f;
    pfd.groundtrackError = 0;
    pfd.bankError = hud.guidance.x / kBankErrorScale;
    pfd.AltASL = mAltAslMeters * MetersToFeet;
    pfd.AltitudeDot = velocity.y * MetersToFeet;
    // The accelerometer reading leaves gravity out, so it is turned to scene axes and gravity is
    // put back. At rest the two cancel, leaving 0 ft/s². The value lags like the filter it is
    // built on.
    pfd.AltitudeDoubleDot = (Object().DirectionToScene(mAcceleration).y + PhysicsWorld::Get().gravity.y) * MetersToFeet;
    pfd.Mach = mTrueAirspeed / mAirData.speedOfSound;
}

/// One frame every `mReplayInterval` steps once the warm-up is over, the first when six steps have passed.
void OrbiterModel::RecordReplayFrame() {
    const int k = mFrame++;
    // With an interval of 6, k = 0 to 5 gives 0, which does not exceed the empty recorder's count.
    // At k = 6 it gives 1 and the first frame is stored, then nothing until k = 12. An interval of
    // 0 records nothing and avoids the division.
    const int due = mReplayInterval == 0 ? 0 : k / mReplayInterval;
    if (due <= mReplay->FrameCount()) return;

    UniversalWheelLandingGear& gear = *mLandingGear;
    const RigidBody& body = *mRigidbody;
    ReplayFrame& frame = mRecordingFrame;
    frame.time = QLorTime::SimulatedTime();
    // This is the whole airflow past the vehicle, its own motion included, not windVector alone.
    frame.wind = mWorldAirflow;
    frame.hudConfig = mSetup.HUD->mHudConfig;
    frame.pfdConfig = mPfdConfig;

    VehicleConfiguration& vehicle = frame.vehicleConfig;
    vehicle.LeftElevonDeflection = outputChannels.LeftElevonDeflection;
    vehicle.RightElevonDeflection = outputChannels.RightElevonDeflection;
    vehicle.LeftRudderDeflection = outputChannels.LeftRudderDeflection;
    vehicle.RightRudderDeflection = outputChannels.RightRudderDeflection;
    // Position and rotation are planet-fixed, so they stay valid when the scene's floating origin
    // moves. The velocity is in scene axes.
    vehicle.VehiclePosition = mNode->FixedPosition();
    vehicle.VehicleRotation = mNode->FixedRotation();
    vehicle.VehicleVelocity = body.Velocity();
    vehicle.Airspeed = mTrueAirspeed;
    vehicle.VehicleAngularVelocity = body.AngularVelocity();
    vehicle.LeftMainGear = gear.LeftMainGearWheelCollider->ReplayData(gear.mLeftDeploy);
    vehicle.RightMainGear = gear.RightMainGearWheelCollider->ReplayData(gear.mRightDeploy);
    vehicle.NoseGear = gear.NoseWheelCollider->ReplayData(gear.mNoseDeploy);
    vehicle.NoseWheelRotation = gear.NoseWheelCollider->Object().LocalRotation();
    vehicle.Chute = gear.ChuteBehaviour->ReplayData();
    vehicle.PPOVCameraRotation = ppovRotation;
    vehicle.PPOVCameraOffset = ppovOffset;

    frame.wingtipData = mWingtips;
    frame.navData = {mNavigation->mPosition, mNavigation->EquivalentAirspeedKnots};
    mReplay->RecordFrame(frame, gear.GetNewParticleActions());
}

/// Forces are computed once per step and applied in both halves; gravity is applied here, not by the world.
void OrbiterModel::HalfStep(float3 drag, float deltaT) {
    RigidBody& body = *mRigidbody;
    body.AddRelativeForce(mAerodynamics.force);
    body.AddRelativeTorque(mAerodynamics.torque);
    body.AddRelativeForce(drag);
    body.AddAcceleration(kGravity);
    const float q = 0.5f * mAirData.density * dot(mBodyframeAirflow, mBodyframeAirflow);
    mLandingGear->Simulate({.airflowDirection = NormalizeOrZero(mWorldAirflow),
                            .dynamicPressure = q,
                            .airspeed = length(mBodyframeAirflow),
                            .chuteWind = mChuteWind},
                           deltaT);
    PhysicsWorld::Get().Step(deltaT);
}

void OrbiterModel::OnFixedStep() {
    QlorSettings& settings = Settings();
    // Starting a replay already shows frame 0, so the counter is raised first and the next number
    // shown is 1.
    if (settings.gameState.Get() == REPLAY_RUNNING) SetReplayFrame(++mFrame);
    if (mSetup.astronomy) {
        // The product is formed in double because a float keeps only about seven significant
        // digits, too few for a tick count.
        mSetup.astronomy->timeTicksUTC = settings.newFlight.dateTime.Get() +
                                         static_cast<std::int64_t>(static_cast<double>(QLorTime::SimulatedTime()) *
                                                                   static_cast<double>(kTicksPerSecond));
    }
}

// A change is acted on only from the states it makes sense from, and mPreviousGameState is updated
// only then. A running simulation, for instance, can be entered only from the paused state, which
// Reinitialize restores after a flight has ended.
void OrbiterModel::OnGameStateChanged(SimState value) {
    LogInfo("OrbiterImpl change state from {0} to {1}", EnumName(mPreviousGameState), EnumName(value));
    const SimState previous = mPreviousGameState;
    switch (value) {
        case SIMULATION_RUNNING:
            if (previous == SIMULATION_PAUSED) {
                if (const auto audio = NewAudio::INSTANCE()) audio->ResumeAudio();
                QLorTime::SetInReplay(false);
                mPreviousGameState = SIMULATION_RUNNING;
                PlayParticles(true);
            }
            break;
        case SIMULATION_PAUSED:
            if (previous == SIMULATION_RUNNING) Pause();
            break;
        case SIMULATION_ENDED:
            if (previous == SIMULATION_RUNNING || previous == SIMULATION_PAUSED) EndFlight();
            break;
        case REPLAY_RUNNING:
            // A replay asked for during a flight ends that flight first, which gathers its frames.
            // After SIMULATION_ENDED this is skipped, so the frames already gathered are kept.
            if (previous == SIMULATION_RUNNING || previous == SIMULATION_PAUSED) EndFlight();
            // Tests the member and not the saved local, because EndFlight may just have changed
            // it. Going straight from running to replay, previous is still SIMULATION_RUNNING
            // while the member is SIMULATION_ENDED, so the replay starts from frame 0. Coming from
            // REPLAY_PAUSED, it continues where it stopped.
            if (mPreviousGameState == SIMULATION_ENDED) {
                mPreviousGameState = REPLAY_RUNNING;
                if (const auto cameras = CameraSwitcher::INSTANCE()) {
                    cameras->DisableAudio();
                    cameras->ResetAudio();
                    cameras->EnableAudio();
                }
                if (const auto audio = NewAudio::INSTANCE()) audio->BeginReplay();
                ResetParticleSystems();
                mFrame = 0;
                SetReplayFrame(0);
                // Has to come after EndFlight, whose call to Pause clears this flag. Pausing a
                // replay leaves it set, so resuming need not set it again.
                QLorTime::SetInReplay(true);
            } else if (mPreviousGameState == REPLAY_PAUSED) {
                mPreviousGameState = REPLAY_RUNNING;
            }
            if (const auto audio = NewAudio::INSTANCE()) audio->ResumeAudio();
            PlayParticles(true);
            break;
        case REPLAY_PAUSED:
            if (previous == REPLAY_RUNNING) {
                if (const auto audio = NewAudio::INSTANCE()) audio->PauseAudio();
                mPreviousGameState = REPLAY_PAUSED;
                PlayParticles(false);
            }
            break;
    }
    // Follows the new state itself, whichever branch ran above, so the physics stops in every
    // state other than SIMULATION_RUNNING.
    QLorPhysics::INSTANCE()->runSimulation = value == SIMULATION_RUNNING;
}

void OrbiterModel::Pause() {
    if (const auto audio = NewAudio::INSTANCE()) audio->PauseAudio();
    QLorTime::SetInReplay(false);
    mPreviousGameState = SIMULATION_PAUSED;
    PlayParticles(false);
}

// Pause leaves the state as SIMULATION_PAUSED, so SIMULATION_ENDED has to be stored after it. The
// frames are copied out of the recorder here, and the replay uses that copy.
void OrbiterModel::EndFlight() {
    Pause();
    ReplayFrames = mReplay->GetFrames();
    mReplayMetadata = GetReplayMetadata();
    mPreviousGameState = SIMULATION_ENDED;
    PlayParticles(false);
}

void OrbiterModel::PlayParticles(bool play) {
    for (ParticleSystem* particles : Scene::Get().FindAll<ParticleSystem>()) {
        // Only paused systems are resumed, so an effect that was stopped or never started does not
        // begin when the game continues.
        if (play && particles->IsPaused()) {
            particles->Play();
        } else if (!play && particles->IsPlaying()) {
            LogInfo("Pausing particle system {0}", particles->Name());
            particles->Pause();
        }
    }
}

void OrbiterModel::ResetParticleSystems() {
    for (ParticleSystem* particles : Scene::Get().FindAll<ParticleSystem>()) {
        particles->Stop();
        particles->Clear();
    }
}

// Uses the same figures as OrbiterModel::Reinitialize, so a body set up by this component alone
// has the same mass, inertia and absence of damping.
void MassAndInertiaTensor::OnCreate() {
    RigidBody& body = Object().Get<RigidBody>();
    body.SetMass(OrbiterModel::Mass);
    body.SetInertiaTensor(OrbiterModel::Mass * OrbiterModel::MomentsOfInertia());
    body.linearDrag = body.angularDrag = 0;
}

}  // namespace qlor
