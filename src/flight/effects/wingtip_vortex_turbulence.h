#pragma once

#include "engine/core/random.h"
#include "engine/render/particles/lifetime_curve.h"
#include "engine/scene/component.h"

namespace qlor {

class ParticleSystem;

/// Swirls a wingtip vortex: pushes its young particles sideways and up with a force that turns with the simulated
/// clock and swells with noise, so that it stands still in a pause and plays again in a replay. It acts on the
/// particle system of its own object for the first tenth of each particle's life.
class WingtipVortexTurbulence final : public Component {
public:
    /// `random` draws the swirl's phase and noise coordinate; an effect's own stream keeps flights repeatable.
    explicit WingtipVortexTurbulence(uint64_t seed = 1) : mRandom(seed) {}

    float scale = 2;
    float amplitude = 0.1f;  ///< seconds of simulated time per radian of swirl
    float frequency = 1;     ///< swirl magnitude; in thousandths once started
    float noiseScale = 1;
    float noiseStrength = 100;

    float finalScale = 0;
    float randYpos = 0;      ///< 0..1
    float randStartPos = 0;  ///< 0..π
    LifetimeCurve curve = {};

    /// The force of the frame at simulated time `t`, written to the system.
    void Swirl(float t);

private:
    void OnStart() override;
    void OnUpdate() override;

    Random mRandom;
    Handle<ParticleSystem> ps;
};

}  // namespace qlor
