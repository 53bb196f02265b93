#pragma once

#include <string>

#include "engine/core/handle.h"
#include "flight/air/wind_parameters.h"
#include "flight/control/autopilot_configuration.h"

namespace qlor {

class SceneObject;

/// What a preset and its stored form have in common.
struct ApproachScenario {
    enum class HAC_SIDE { LEFT, RIGHT };
    enum class FLIGHTDECK_PANEL_LAYOUT { OLD, MODERN };

    int RunwayIndex = 0;
    HAC_SIDE HacSide = HAC_SIDE::LEFT;
    FLIGHTDECK_PANEL_LAYOUT FlightdeckPanelLayout = FLIGHTDECK_PANEL_LAYOUT::OLD;
    float HacTurnAngle = 0;  ///< degrees
    bool VisualizeApproachCorridor = false;
    WindParameters Wind;
    AutoPilotConfiguration AutoPilotConfig;

    bool operator==(const ApproachScenario&) const = default;
};

/// A preset as it is stored with a replay.
struct ApproachPresetData : ApproachScenario {
    std::string SceneryName;

    bool operator==(const ApproachPresetData&) const = default;
};

/// One ready-made approach.
struct ApproachPreset : ApproachScenario {
    ApproachPresetData Data() const;
    /// Throws InvalidCastError, and changes nothing, when the scene has no object of the scenery's name.
    void SetData(const ApproachPresetData& data);

    Handle<SceneObject> Scenery;
};

}  // namespace qlor
