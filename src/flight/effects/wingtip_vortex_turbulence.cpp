/*
 * Rewrites the sideways and vertical force curves of a particle system in every update. OnStart
 * scales the strength, draws the random values and creates the two curve keys, so it must run
 * before Swirl. Swirl works from the time it is given and adds nothing up between frames, so the
 * same time yields the same force.
 */
#include "flight/effects/wingtip_vortex_turbulence.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/math/perlin_noise.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "flight/qlor_time.h"

namespace qlor {
namespace {

/// The force acts from a particle's birth to a tenth of its life.
constexpr float kForceEnd = 0.1f;

}  // namespace

void WingtipVortexTurbulence::OnStart() {
    // Scaled in place, so this must happen once; later changes to the field are in thousandths.
    frequency /= 1000;
    ps = Handle<ParticleSystem>(Object().Find<ParticleSystem>());
    // The second key stays at zero and ends the push; Swirl replaces the first.
    curve.keys = {{0, 0}, {kForceEnd, 0}};
    randYpos = mRandom.Range(0.0f, 1.0f);
    randStartPos = mRandom.Range(0.0f, std::numbers::pi_v<float>);
    if (ps) {
        ps->settings.forceX.range = {1, frequency};
        ps->settings.forceY.range = {1, frequency};
    }
    LogInfo("Wingtip vortex phase {0}", randStartPos);
}

void WingtipVortexTurbulence::OnUpdate() { Swirl(QLorTime::SimulatedTime()); }

void WingtipVortexTurbulence::Swirl(float t) {
    const float swell = scale * PerlinNoise(t * noiseScale, randYpos) * noiseStrength;
    // Squaring keeps the multiplier from going negative: with the default settings, noise of 0.5
    // or -0.5 gives 10,000.
    finalScale = swell * swell;
    if (!ps) return;
    curve.keys[0] = {0, (std::sin(t / amplitude) + randStartPos) * frequency};
    ps->settings.forceX.curve = curve;
    ps->settings.forceX.multiplier = finalScale;
    curve.keys[0] = {0, (std::cos(t / amplitude) + randStartPos) * frequency};
    ps->settings.forceY.curve = curve;
    ps->settings.forceY.multiplier = finalScale;
}

}  // namespace qlor
