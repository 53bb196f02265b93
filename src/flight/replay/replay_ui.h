#pragma once

#include "app/settings/qlor_settings.h"
#include "engine/core/per_engine.h"
#include "engine/scene/component.h"

namespace qlor {

class OrbiterModel;

/// The controls of the replay.
class ReplayUI final : public Component {
public:
    /// The vehicle whose flight is replayed.
    static Handle<OrbiterModel>& orbiterImpl() { return PerEngine<Statics>().orbiterImpl; }

    void Play() { QlorSettings::Root().gameState = QlorSettings::SimState::REPLAY_RUNNING; }

private:
    struct Statics {
        Handle<OrbiterModel> orbiterImpl;
    };
};

}  // namespace qlor
