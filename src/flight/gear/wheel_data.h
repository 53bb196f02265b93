#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "flight/effects/particle_fx.h"
#include "flight/gear/particle_action.h"

namespace qlor {

class ParticleSystem;
class UniversalWheel;

/// What one wheel has been through in this flight, and its puff of tyre smoke.
class WheelData {
public:
    explicit WheelData(int index) : mIndex(index) {}

    /// Looks at the wheel after its step. `track` is how far right of the centreline it belongs, in metres. What it
    /// does to the effect is appended to `actions`.
    void Sample(const UniversalWheel& wheel, const SceneObject& runway, float track,
                std::vector<ParticleAction>& actions);

    /// Replaces the effect with a new one under `parent`, or with none if the template is empty.
    void SetParticleEffect(const EffectTemplate& effect, bool isStationary, SceneObject& parent);
    void DestroyParticleEffect();
    /// Does nothing without an effect.
    void Perform(const ParticleAction& action);

    bool bounced = false;
    bool hasContact = false;
    float3 touchdownPosition{0};        ///< of the last touchdown: metres in the runway's frame, x from the track
    float maxDistanceToCenterline = 0;  ///< m from the track
    float currentLoad = 0;              ///< N, smoothed over about 40 samples
    float maxLoad = 0;

private:
    void DriveEffect(const UniversalWheel& wheel, bool touchedDown, std::vector<ParticleAction>& actions);

    int mIndex;
    Handle<SceneObject> mParticleTransform;
    std::vector<Handle<ParticleSystem>> mParticleFx;
    Handle<ParticleDragBehaviour> mParticleDrag;
    bool mParticleFxIsStationary = false;
};

}  // namespace qlor
