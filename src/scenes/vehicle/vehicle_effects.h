#pragma once

#include "flight/effects/particle_fx.h"

namespace qlor {

/// The orbiter's effects by day: a puff of tyre smoke where each wheel touches down, and a vapour trail from each
/// wingtip that swirls as it streams.
ParticleFX MakeDayParticleEffects();

}  // namespace qlor
