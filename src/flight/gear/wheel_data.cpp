/*
 * Keeps the history of one wheel through a flight and drives its touchdown effect. `Sample`
 * compares this step's contact with the last one to spot a touchdown, then updates the distance
 * and load; while an effect exists it also turns the contact into particle actions. These go
 * through `Perform`, the same path that a replay uses, and are queued as they are carried out.
 */
#include "flight/gear/wheel_data.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "flight/gear/universal_wheel.h"
#include "flight/qlor_time.h"

namespace qlor {
namespace {

// A steady 100 kN reads as 2.5 kN after the first sample, 4.9 kN after the second and about 64 kN
// after 40. The weight is per sample, so the lag in seconds depends on the step length.
constexpr float kLoadSmoothing = 0.025f;
constexpr float kSlowestTrailSpeed = 50;  // m/s

}  // namespace

void WheelData::Sample(const UniversalWheel& wheel, const SceneObject& runway, float track,
                       std::vector<ParticleAction>& actions) {
    const bool hadContact = std::exchange(hasContact, wheel.HasContact());
    if (!hasContact) {
        // An earlier load means that the wheel has been down before, so being off the ground now
        // is a bounce. Zeroing the load makes the smoothing start afresh at the next contact.
        bounced = bounced || maxLoad > 0;
        currentLoad = 0;
        return;
    }

    // A left wheel with a track of -3.7 at runway x = -3.2 gets x = 0.5: half a metre to the right
    // of its track.
    const float3 position = runway.PointToLocal(wheel.WheelPos()) - float3(track, 0, 0);
    if (!hadContact) {
        touchdownPosition = position;
        LogInfo("{0} touched down at {1} {2}", wheel.Name(), position.x, position.z);
    }
    if (mParticleTransform) DriveEffect(wheel, !hadContact, actions);
    maxDistanceToCenterline = std::max(maxDistanceToCenterline, std::abs(position.x));
    currentLoad = Lerp(currentLoad, wheel.force, kLoadSmoothing);
    maxLoad = std::max(maxLoad, currentLoad);
}

void WheelData::DriveEffect(const UniversalWheel& wheel, bool touchedDown, std::vector<ParticleAction>& actions) {
    const auto perform = [&](const ParticleAction& action) {
        Perform(action);
        actions.push_back(action);
    };
    const float3 groundVelocity = wheel.rigidBody->Velocity() * float3(1, 0, 1);
    // A stationary effect is posed before it is played, so that it starts at the contact point,
    // and is then left alone until the next touchdown.
    if (touchedDown && mParticleFxIsStationary) {
        perform(ParticleAction::SetRotation(mIndex, FromEuler(0, wheel.rigidBody->Object().EulerAngles().y, 0)));
        perform(ParticleAction::SetPosition(mIndex, wheel.WheelPos()));
        perform(ParticleAction::SetDrag(mIndex, groundVelocity));
    }
    if (touchedDown) perform(ParticleAction::Play(mIndex));
    if (mParticleFxIsStationary) return;

    // The other kind is turned against the travel at each sample in contact. The stop comes after
    // the play, so a touchdown below 50 m/s ends up stopped. At 100 m/s the speed multiplier is
    // 10.
    perform(ParticleAction::SetRotation(mIndex, LookRotation(-groundVelocity)));
    if (length(groundVelocity) < kSlowestTrailSpeed) perform(ParticleAction::Stop(mIndex));
    perform(ParticleAction::SetSpeedModifier(mIndex, std::sqrt(length(groundVelocity))));
}

void WheelData::SetParticleEffect(const EffectTemplate& effect, bool isStationary, SceneObject& parent) {
    DestroyParticleEffect();
    if (!effect) return;
    SceneObject& instance = effect(parent);
    instance.name = Format("{0} {1}", instance.name, QLorTime::RealTime());
    mParticleTransform = instance;
    mParticleFxIsStationary = isStationary;
    if (isStationary) mParticleDrag = instance.Add<ParticleDragBehaviour>();
    for (ParticleSystem* system : instance.FindAllInTree<ParticleSystem>()) mParticleFx.emplace_back(system);
}

void WheelData::DestroyParticleEffect() {
    if (mParticleTransform) mParticleTransform->Destroy();
    mParticleTransform = nullptr;
    mParticleDrag = nullptr;
    mParticleFx.clear();
}

void WheelData::Perform(const ParticleAction& action) {
    if (!mParticleTransform) return;
    const float4 value = action.value;
    using enum ParticleAction::Type;
    if (action.type == POSITION) mParticleTransform->SetPosition(value);
    // The action holds x, y, z, w, but the rotation is built with w first.
    if (action.type == ROTATION) mParticleTransform->SetRotation({value.w, value.x, value.y, value.z});
    if (action.type == DRAG && mParticleDrag) mParticleDrag->Velocity = value;
    for (const auto& system : mParticleFx) {
        if (action.type == SPEED_MODIFIER_MULTIPLIER) system->settings.speedMultiplier = value.x;
        // A system that is still playing is not started again, as after a quick bounce.
        if (action.type == PLAY && !system->IsPlaying()) system->Play();
        if (action.type == STOP) system->Stop();
    }
}

}  // namespace qlor
