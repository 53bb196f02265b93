/*
 * Runs the landing gear and drag chute through a flight: the wheels push on the body, the legs
 * swing down on a timer, the chute opens or falls away, and the results become events and drag.
 * Leg travel and chute opening are computed from the simulated time since their command, so a
 * replay can rebuild the legs from the time alone. Contact and load are gathered in one record per
 * wheel, and what is done to the touchdown effects is queued for the replay. `InitParticleEffects`
 * has to follow `Reinitialize`, which destroys the effects.
 */
#include "flight/gear/universal_wheel_landing_gear.h"

#include <algorithm>

#include "app/debug_readouts.h"
#include "engine/core/log.h"
#include "engine/math/perlin_noise.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/chute_behaviour.h"
#include "flight/gear/gear_control.h"
#include "flight/gear/universal_wheel.h"
#include "flight/qlor_time.h"
#include "flight/replay/replay_frame.h"

namespace qlor {
namespace {

constexpr float Cd = 1;
constexpr float noseDragArea = 1.5f;  // m²
constexpr float mainDragArea = 2;
constexpr float kMainTrack = 3.7f;        // m from the centreline
constexpr float kStoppedRpm = 1;          // of all three wheels together
constexpr float kChuteSinkRate = 1.5f;    // m/s
constexpr size_t kActionsPerFrame = 256;  // more than three wheels make between two replay frames

}  // namespace

void UniversalWheelLandingGear::OnCreate() {
    mBody = Object().Get<RigidBody>();
    // Both buffers are reserved because `GetNewParticleActions` swaps them. Clearing keeps the
    // capacity, so steps append without allocating up to that size.
    mParticleActions.reserve(kActionsPerFrame);
    mTakenActions.reserve(kActionsPerFrame);
    Reinitialize();
}

void UniversalWheelLandingGear::Reinitialize() {
    Gear = {};
    Chute = {};
    // The effect goes first: overwriting the record would lose the handle needed to destroy it.
    for (const int index : {kLeftMain, kRightMain, kNose}) {
        mWheels[index].DestroyParticleEffect();
        mWheels[index] = WheelData(index);
    }
    mNoseDeploy = mLeftDeploy = mRightDeploy = 0;
    mWOW = mWONG = WheelsStopped = false;
    mParticleActions.clear();
    // A chute left on the ground by the last flight is packed again.
    SceneObject& chute = ChuteBehaviour->Object();
    if (chute.Parent() != ChuteMount.Get()) chute.SetParent(ChuteMount.Get());
    ChuteBehaviour->SetReplayData({});
    chute.SetActive(false);
}

// The wheels step first, so that sampling and events see this step's contacts. The chute is
// updated before the drag, which uses the area it sets. Once the legs have locked they are not
// moved again.
void UniversalWheelLandingGear::Simulate(const Air& air, float deltaT) {
    NoseWheelCollider->Simulate(deltaT);
    LeftMainGearWheelCollider->Simulate(deltaT);
    RightMainGearWheelCollider->Simulate(deltaT);

    if (Gear.Deployed() && !Gear.DownAndLocked) {
        MoveLegs();
        if (Gear.DownAndLocked) LogInfo("Gear down and locked");
    }
    UpdateChute(air, deltaT);
    if (Gear.Deployed()) SampleWheels();
    RaiseEvents();
    ApplyDrag(air);
}

void UniversalWheelLandingGear::ShowReplayedPositions() {
    MoveLegs();
    ChuteBehaviour->Object().SetActive(Chute.Deployed());
}

void UniversalWheelLandingGear::MoveLegs() {
    // With the default figures, the nose leg is at (0.75 - 0.05) / 1.4 = 0.5 when 0.75 s have
    // passed. The left leg arrives last, at 0.07 + 1.8 = 1.87 s. `Clamp01` holds a finished leg at
    // exactly 1, so the test for equality works. A replay that goes back in time clears the lock
    // again.
    const float elapsed = QLorTime::SimulatedTime() - Gear.DeploymentTime;
    gearControl->NoseGearPosition = mNoseDeploy = Clamp01((elapsed - NoseDelay) / NoseDuration);
    gearControl->MainGearLeftPosition = mLeftDeploy = Clamp01((elapsed - LeftDelay) / LeftDuration);
    gearControl->MainGearRightPosition = mRightDeploy = Clamp01((elapsed - RightDelay) / RightDuration);
    Gear.DownAndLocked = mNoseDeploy == 1 && mLeftDeploy == 1 && mRightDeploy == 1;
}

void UniversalWheelLandingGear::SampleWheels() {
    // The names bind in the order of `WheelIndex`; reordering the enum would mix up the legs here.
    auto& [left, right, nose] = mWheels;
    left.Sample(*LeftMainGearWheelCollider, *RunwayCenterline, -kMainTrack, mParticleActions);
    right.Sample(*RightMainGearWheelCollider, *RunwayCenterline, kMainTrack, mParticleActions);
    nose.Sample(*NoseWheelCollider, *RunwayCenterline, 0, mParticleActions);

    DebugReadouts& readouts = DebugReadouts::Get();
    readouts.wow = float3(nose.currentLoad, left.currentLoad, right.currentLoad) * Constants::NewtonsToPounds;
    readouts.wowMax = float3(nose.maxLoad, left.maxLoad, right.maxLoad) * Constants::NewtonsToPounds;
}

void UniversalWheelLandingGear::RaiseEvents() {
    // A bounce clears `hasContact` but not the flags, so a second touchdown raises nothing. One
    // main wheel is enough.
    if (!mWOW && (mWheels[kLeftMain].hasContact || mWheels[kRightMain].hasContact)) {
        mWOW = true;
        MainGearTouchdown();
        WeightOnWheels();
    }
    if (!mWheels[kNose].hasContact) return;
    if (!std::exchange(mWONG, true)) NoseGearTouchdown();

    // The wheels' step sets rpm from the ground speed on contact, so a wheel does not pass for
    // stopped merely because it had not spun up in the air. Magnitudes are added so that opposite
    // spins cannot cancel.
    const float spin = std::abs(LeftMainGearWheelCollider->rpm) + std::abs(RightMainGearWheelCollider->rpm) +
                       std::abs(NoseWheelCollider->rpm);
    if (spin < kStoppedRpm && !std::exchange(WheelsStopped, true)) WheelsStop();
}

void UniversalWheelLandingGear::ApplyDrag(const Air& air) {
    const auto drag = [&](float area, const SceneObject& where) {
        if (area > 0)
            mBody->AddForceAtPoint(air.airflowDirection * (air.dynamicPressure * Cd * area), where.Position());
    };
    // A leg drags in full once its doors are open.
    drag(noseDragArea * Clamp01(3 * mNoseDeploy), *NoseGearPivot);
    drag(mainDragArea * Clamp01(3 * mLeftDeploy), *LeftMainGearPivot);
    drag(mainDragArea * Clamp01(3 * mRightDeploy), *RightMainGearPivot);
    drag(Chute.DragArea, *ChuteMount);
}

void UniversalWheelLandingGear::UpdateChute(const Air& air, float deltaT) {
    if (Chute.Jettisoned()) {
        DropChute(air.chuteWind, deltaT);
    } else if (Chute.Deployed()) {
        TowChute(air);
    }
}

void UniversalWheelLandingGear::TowChute(const Air& air) {
    const float now = QLorTime::SimulatedTime();
    // With the default figures the chute reaches its reefed size 3 s after deployment: radius 0.4
    // * 4.15 = 1.66 m, area about 8.7 m². It is full from 7.5 s on, at about 54 m².
    const ChuteOpening opening = ChuteOpeningAt(now - Chute.DeploymentTime);
    Chute.DragArea = kPi * opening.radius * opening.radius;
    ChuteBehaviour->reef = opening.reef;
    ChuteBehaviour->open = opening.open;
    ChuteBehaviour->keas = 2 * air.airspeed;
    ChuteBehaviour->jett = 0;

    // Overwritten in each towed step, so after jettison it holds the velocity that `DropChute`
    // starts from.
    mChuteVelocity = mBody->Velocity();
    // Velocity plus `chuteWind` is the motion through the air, and the chute trails the opposite
    // way. By the same sign the air itself moves at minus `chuteWind`, which is what `DropChute`
    // drifts towards.
    const float3 downwind = SafeNormalize(-mChuteVelocity - air.chuteWind);
    // The noise turns the chute about the downwind axis only, so it rolls without changing where
    // it points.
    const quaternion twist = AngleAxis(PerlinNoise(0.1f * now, 0) * 360, downwind);
    SceneObject& chute = ChuteBehaviour->Object();
    if (!chute.IsActive()) {
        chute.SetActive(true);
        // From the ground rather than the vehicle, so that once jettisoned it stays behind.
        if (mWorldReference) AnchorChute(*mWorldReference);
    }
    // Set in scene axes at each step, because a chute hung from the ground would not follow the
    // mount by itself.
    chute.SetScenePose({ChuteMount->Position(), twist * LookRotation(-downwind)});
}

/// The chute loses the vehicle's speed within half a second, drifts with the wind, sinks and slowly tips over.
void UniversalWheelLandingGear::DropChute(float3 wind, float deltaT) {
    const float elapsed = QLorTime::SimulatedTime() - Chute.JettisonTime;
    // After 0.25 s the weight is 0.5, halfway between the vehicle's velocity and the wind's. Only
    // x and z are used; the sink rate replaces the vertical part.
    const float3 drift = Lerp(mChuteVelocity, -wind, 2 * elapsed);
    SceneObject& chute = ChuteBehaviour->Object();
    // The pitch blends towards 90 degrees, and the power is the share of the present rotation that
    // is kept. Two steps of 0.5 s keep about 0.63 each, 0.4 together, so the tipping hardly
    // depends on the step length.
    const float3 angles = chute.EulerAngles();
    chute.SetScenePose({chute.Position() + float3(drift.x, -kChuteSinkRate, drift.z) * deltaT,
                        Nlerp(FromEuler(90, angles.y, angles.z), chute.Rotation(), std::pow(0.4f, deltaT))});
    ChuteBehaviour->jett = 0.1f * elapsed;
}

float UniversalWheelLandingGear::MaxDistanceToCenterline() const {
    return std::ranges::max_element(mWheels, {}, &WheelData::maxDistanceToCenterline)->maxDistanceToCenterline;
}

ILandingGear::Loads UniversalWheelLandingGear::GetMaxGearLoad() const {
    return {mWheels[kLeftMain].maxLoad, mWheels[kRightMain].maxLoad, mWheels[kNose].maxLoad};
}

void UniversalWheelLandingGear::SetWheelBrakes(float left, float right) {
    // The torque stays set until the next call and is used up to then by each step of the wheel.
    LeftMainGearWheelCollider->axisBrake = MaxBrakeTorque * left;
    RightMainGearWheelCollider->axisBrake = MaxBrakeTorque * right;
}

void UniversalWheelLandingGear::SetNosewheelSteering(float value) {
    // Turning the mount turns the axes in which the next step measures slip, and that is what
    // steers. A value of 1 gives 5 degrees by default.
    NoseWheelCollider->Object().SetLocalRotation(AngleAxis(MaxNosewheelDeflectionDeg * value, kUp));
}

std::optional<float> UniversalWheelLandingGear::GetRadarAltitude() const {
    // A wheel without ground below reports `kNoGround`, so the other one wins the minimum.
    const float altitude = std::min(LeftMainGearWheelCollider->GetAltitudeAboveGround(),
                                    RightMainGearWheelCollider->GetAltitudeAboveGround());
    return altitude < UniversalWheel::kNoGround ? std::optional(altitude) : std::nullopt;
}

void UniversalWheelLandingGear::InitParticleEffects(const ParticleFX::WheelParticleEffects& effects,
                                                    SceneObject& worldReference) {
    mWorldReference = worldReference;
    // Hung from the ground before the flight's steps, which then move it without changing the scene's tree.
    AnchorChute(worldReference);
    const auto make = [&](WheelIndex wheel, const EffectTemplate& effect, SceneObject& pivot) {
        // A stationary effect stays on the ground while the vehicle rolls on; the other kind
        // travels with its leg.
        mWheels[wheel].SetParticleEffect(effect, effects.isStationary, effects.isStationary ? worldReference : pivot);
    };
    make(kLeftMain, effects.leftMainWheel, *LeftMainGearPivot);
    make(kRightMain, effects.rightMainWheel, *RightMainGearPivot);
    make(kNose, effects.noseWheel, *NoseGearPivot);
}

void UniversalWheelLandingGear::AnchorChute(SceneObject& worldReference) {
    if (SceneObject& chute = ChuteBehaviour->Object(); chute.Parent() != &worldReference)
        chute.SetParent(&worldReference);
}

WheelData& UniversalWheelLandingGear::GetWheelDataByIndex(int index) {
    if (index < 0 || index >= std::ssize(mWheels)) throw ArgumentError("Bad index {0}", index);
    return mWheels[index];
}

std::span<const ParticleAction> UniversalWheelLandingGear::GetNewParticleActions() {
    // The filled buffer is handed out and the old one reused, which is why a further call ends the
    // earlier view.
    std::swap(mParticleActions, mTakenActions);
    mParticleActions.clear();
    return mTakenActions;
}

}  // namespace qlor
