/*
 * Gathers the particle systems below its object once, then lets the game state play, pause or end
 * them. Each update also checks whether they have stopped. Both ways of ending go through Destroy,
 * and OnDestroy does the cleaning up.
 */
#include "flight/effects/particle_fx_self_destruct.h"

#include <algorithm>

#include "app/settings/data_binding.h"
#include "engine/core/log.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace qlor {

void ParticleFXSelfDestruct::OnCreate() {
    for (ParticleSystem* system : Object().FindAllInTree<ParticleSystem>()) mParticleSystems.emplace_back(system);
    mGameStateListener = Listener<SimState>(this, &ParticleFXSelfDestruct::OnGameStateChange);
    // The listener is bound to this component, so OnDestroy has to remove it again.
    DataBinding::INSTANCE()->AddPropertyChangeListener<SimState>("gameState", mGameStateListener);
}

void ParticleFXSelfDestruct::OnGameStateChange(SimState state) {
    // A state change that arrives after destruction must not start the systems again.
    if (IsDestroyed()) return;
    if (state == SimState::SIMULATION_RUNNING || state == SimState::REPLAY_RUNNING) {
        for (const auto& system : mParticleSystems) {
            if (system) system->Play();
        }
    } else if (state == SimState::SIMULATION_PAUSED) {
        for (const auto& system : mParticleSystems) {
            if (system) system->Pause();
        }
    } else {
        Destroy();
    }
}

void ParticleFXSelfDestruct::OnUpdate() {
    const auto stopped = [](const Handle<ParticleSystem>& system) { return !system || system->IsStopped(); };
    // Systems that no longer exist count as stopped. With no systems at all the test is true as
    // well, so an empty effect ends at its first update.
    if (std::ranges::all_of(mParticleSystems, stopped)) Destroy();
}

void ParticleFXSelfDestruct::OnDestroy() {
    LogInfo("[ParticleFX] {0} selfdestruct", Object().name);
    // The binding may already be gone, and then there is nothing to unsubscribe from.
    if (const auto binding = DataBinding::INSTANCE())
        binding->RemovePropertyChangeListener<SimState>("gameState", mGameStateListener);
    for (const auto& system : mParticleSystems) {
        if (system) system->Destroy();
    }
    mParticleSystems.clear();
}

}  // namespace qlor
