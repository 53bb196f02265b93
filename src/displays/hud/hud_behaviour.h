#pragma once

#include "displays/hud/hud_config_builder.h"
#include "engine/scene/component.h"
#include "foundation/reinitializable.h"

namespace qlor {

class OrbiterModel;

/// The orbiter's head-up display. The flight model rebuilds its record once per physics step; a replay writes recorded
/// ones into it. It draws whatever record it holds.
class HudBehaviour final : public Component, public IReinitializable {
    HudConfigBuilder mBuilder;  // first, so that `mHudConfig` can refer into it

public:
    using HudConfig = qlor::HudConfig;

    /// Rebuilds `mHudConfig` from the orbiter. Only inside its physics step, never in a replay.
    void MakeHudConfig();
    /// Forgets the flight: cage, gear legend, the moment the pilot took over.
    void Reinitialize() override;

    /// What the pilot can see, for the radio call-outs; set by every `MakeHudConfig`.
    static HudCues& Cues();
    /// Whether the HUD may drop the runway outline below 9,500 ft; set before every flight.
    static bool& AutoDeclutterRunway();

    OrbiterModel* OrbiterImpl = nullptr;  ///< set by the flight model as it is created; it outlives the HUD's use
    HudConfig& mHudConfig = mBuilder.mHudConfig;
};

}  // namespace qlor
