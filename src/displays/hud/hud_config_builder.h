#pragma once

#include "displays/hud/hud_config.h"
#include "flight/constants.h"

namespace qlor {

class Navigation;

/// What the pilot can see on the HUD, for the radio call-outs to comment on.
struct HudCues {
    bool audioOnAndOn = false;       ///< the guidance cue is all but centred
    bool audioOnTheHac = false;      ///< it is close sideways
    bool audioMustBeSilent = false;  ///< the cue or the glideslope marker is off the scale
    bool overlayVisible = false;     ///< the runway outline is shown
    bool fieldInSight = false;       ///< the outer aim point is in the window
};

/// Condenses the flight's state into `mHudConfig`, once per physics step.
class HudConfigBuilder {
public:
    struct Inputs {
        const Navigation& navigation;
        float3 bodyVelocity{0};        ///< over the ground: m/s, body axes
        float normalAcceleration = 0;  ///< m/s²
        float4x4 navToEye{1};          ///< from the runway frame in feet to the pilot's eye in metres
        float speedbrakeCommand = 0;
        float speedbrakeActual = 0;
        bool fullAutoland = false;
        bool guidanceFailed = false;
        bool gearDeployed = false;
        bool gearDownAndLocked = false;
        bool WOW = false;
        bool WONG = false;
    };

    /// What is hidden keeps its last value, both in the record and in `cues`.
    void Build(const Inputs& inputs, float deltaT, HudCues& cues);

    int DeclutterLevel = 0;  ///< 0 everything, 1 without the runway outline, 2 also digits in place of the tapes
    bool AutoDeclutter = true;
    bool AutoDeclutterRunway = true;  ///< allows level 1
    HudConfig mHudConfig;

private:
    void UpdateModes(const Inputs& inputs, float deltaT);
    void ChooseElements(const Inputs& inputs);
    void CopyReadings(const Inputs& inputs);
    void PlaceRunway(const float4x4& navToEye, HudCues& cues);
    void PlaceErrorCues(const Navigation& navigation, HudCues& cues);
    void ShowGearStatus(const Inputs& inputs);
    void FlashExceededLimits(bool gearDeployed);

    float mVelocityCage = 0;
    float mGearDownTime = 0;            ///< 0 until the gear is locked
    float mCssTime = Constants::Never;  ///< when the pilot took over
};

}  // namespace qlor
