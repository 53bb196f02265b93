#pragma once

#include <array>
#include <span>

#include "engine/scene/component.h"
#include "flight/gear/deployable.h"
#include "flight/gear/gear_settings.h"
#include "flight/gear/i_landing_gear.h"
#include "flight/gear/wheel_data.h"
#include "foundation/reinitializable.h"

namespace qlor {

class ChuteBehaviour;
class GearControl;
class RigidBody;
class UniversalWheel;

struct LandingGearParts {
    Handle<GearControl> gearControl;
    Handle<UniversalWheel> NoseWheelCollider;
    Handle<UniversalWheel> LeftMainGearWheelCollider;
    Handle<UniversalWheel> RightMainGearWheelCollider;
    Handle<SceneObject> NoseGearPivot;  ///< where each leg's drag acts
    Handle<SceneObject> LeftMainGearPivot;
    Handle<SceneObject> RightMainGearPivot;
    Handle<SceneObject> ChuteMount;
    Handle<qlor::ChuteBehaviour> ChuteBehaviour;
};

/// The orbiter's three legs and its drag chute. It sits beside the vehicle's rigid body.
///
/// The wheels carry the vehicle whether or not the gear is down, but nothing is measured and no event is raised until
/// it has been deployed.
class UniversalWheelLandingGear final : public Component,
                                        public ILandingGear,
                                        public IReinitializable,
                                        public LandingGearParts,
                                        public GearSettings {
public:
    enum WheelIndex { kLeftMain, kRightMain, kNose };

    UniversalWheelLandingGear(const LandingGearParts& parts, const GearSettings& settings)
        : LandingGearParts(parts), GearSettings(settings) {}

    /// Stows everything and forgets the flight. Listeners stay; the touchdown effects have to be made again.
    void Reinitialize() override;

    void ArmGear() override { Gear.Arm(); }
    void DeployGear() override { Gear.Deploy(); }
    void ArmChute() override { Chute.Arm(); }
    void DeployChute() override { Chute.Deploy(); }
    void JettisonChute() override { Chute.Jetttison(); }
    void Simulate(const Air& air, float deltaT) override;

    bool WOW() const override { return mWOW; }
    bool WONG() const override { return mWONG; }
    bool GearDeployed() const override { return Gear.Deployed(); }
    bool GearDownAndLocked() const override { return Gear.DownAndLocked; }
    bool ChuteDeployed() const override { return Chute.Deployed(); }
    bool ChuteJettisoned() const override { return Chute.Jettisoned(); }
    float MaxDistanceToCenterline() const override;
    Loads GetMaxGearLoad() const override;
    void SetWheelBrakes(float left, float right) override;
    void SetNosewheelSteering(float value) override;

    /// Metres under the lower main wheel; empty when there is no ground below either.
    std::optional<float> GetRadarAltitude() const;

    /// `worldReference` stands still on the ground, and becomes the parent of stationary effects and of the chute
    /// once it is out.
    void InitParticleEffects(const ParticleFX::WheelParticleEffects& effects, SceneObject& worldReference);
    /// Throws ArgumentError unless `index` is a `WheelIndex`.
    WheelData& GetWheelDataByIndex(int index);
    void Perform(const ParticleAction& action) { GetWheelDataByIndex(action.wheelDataIndex).Perform(action); }
    /// Those since the last call. The view lasts until the next one.
    std::span<const ParticleAction> GetNewParticleActions();

    /// Makes the chute a child of something that stands still on the ground, so that it stays behind once jettisoned.
    void AnchorChute(SceneObject& worldReference);

    /// For a replay: poses the legs and shows or hides the chute as they were at the simulated time.
    void ShowReplayedPositions();

    LandingGear Gear;
    DragChute Chute;
    bool WheelsStopped = false;
    float mNoseDeploy = 0;  ///< 0 up to 1 down
    float mLeftDeploy = 0;
    float mRightDeploy = 0;
    Event<> WeightOnWheels;

private:
    void OnCreate() override;
    void MoveLegs();
    void SampleWheels();
    void RaiseEvents();
    void ApplyDrag(const Air& air);
    void UpdateChute(const Air& air, float deltaT);
    void TowChute(const Air& air);
    void DropChute(float3 wind, float deltaT);

    Handle<RigidBody> mBody;
    Handle<SceneObject> mWorldReference;  ///< the landing site of the flight
    std::array<WheelData, 3> mWheels{WheelData(kLeftMain), WheelData(kRightMain), WheelData(kNose)};
    std::vector<ParticleAction> mParticleActions;
    std::vector<ParticleAction> mTakenActions;
    float3 mChuteVelocity{0};  ///< when it was last attached
    bool mWOW = false;
    bool mWONG = false;
};

}  // namespace qlor
