#pragma once

#include <vector>

#include "app/settings/qlor_settings.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace qlor {

class ParticleSystem;

/// Plays and pauses an effect's particle systems with the game state, and removes them, but not their object, when the
/// flight ends, a replay pauses, or the last particle has gone.
class ParticleFXSelfDestruct final : public Component {
public:
    using SimState = QlorSettings::SimState;

    void OnGameStateChange(SimState state);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    std::vector<Handle<ParticleSystem>> mParticleSystems;  ///< its object's and its shown children's
    Listener<SimState> mGameStateListener;
};

}  // namespace qlor
