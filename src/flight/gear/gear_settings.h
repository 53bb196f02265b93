#pragma once

#include "engine/math/math.h"

namespace qlor {

/// How far the chute has opened.
struct ChuteOpening {
    float reef = 0;    ///< 0 packed to 1 at the reefed size
    float open = 0;    ///< 0 reefed to 1 full
    float radius = 0;  ///< m
};

/// The figures of the gear and the drag chute. Times are seconds.
struct GearSettings {
    float MaxBrakeTorque = 100000;
    float MaxNosewheelDeflectionDeg = 5;
    float ChuteRadius = 4.15f;  ///< m, fully open

    float NoseDelay = 0.05f;  ///< from the command to the start of each leg's travel
    float LeftDelay = 0.07f;
    float RightDelay = 0.1f;
    float NoseDuration = 1.4f;
    float LeftDuration = 1.8f;
    float RightDuration = 1.7f;

    float DelayedDeployment = 1;  ///< the chute's stages, in order
    float PilotDuration = 1;
    float OpenReefedDuration = 1;
    float StayReefedDuration = 3.5f;
    float OpenFullDuration = 1;

    ChuteOpening ChuteOpeningAt(float sinceDeployment) const {
        constexpr float kReefedShare = 0.4f;
        const float opening = sinceDeployment - DelayedDeployment - PilotDuration;
        const float reef = Clamp01(opening / OpenReefedDuration);
        const float open = Clamp01((opening - OpenReefedDuration - StayReefedDuration) / OpenFullDuration);
        return {reef, open, (kReefedShare * reef + (1 - kReefedShare) * open) * ChuteRadius};
    }
};

}  // namespace qlor
