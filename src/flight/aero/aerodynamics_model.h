#pragma once

#include <vector>

#include "flight/aero/wing_section.h"
#include "flight/aero/wingtip_data.h"

namespace qlor {

/// The vehicle as a set of wing sections, whose forces add up to its aerodynamics.
class AerodynamicsModel {
public:
    struct Conditions {
        float3 airflow{0};          ///< the air's velocity relative to the centre of mass: m/s, body axes
        float3 angularVelocity{0};  ///< rad/s, body axes
        float density = 0;          ///< kg/m³
        float turbulence = 0;       ///< see `TurbulenceStrength`
        float3 position{0};         ///< the vehicle's pose in the scene, where the turbulence field is sampled
        quaternion rotation = kNoRotation;
        float4x4 worldToNav{1};  ///< gives each section its height above the runway, in feet
    };

    AerodynamicsModel() = default;
    explicit AerodynamicsModel(std::vector<WingSection> sections);

    /// The sum over the active sections, in body axes. Also reports the flow at the outermost ones.
    ForceAndTorque ComputeForceAndTorque(const Conditions& conditions, WingtipData& wingtips) const;

    /// Sections may be deflected or switched off, but not added or removed.
    std::vector<WingSection> wingSections;

private:
    int mLeftWingTip = -1;  ///< index of the outermost section, or -1 if none lies on that side
    int mRightWingTip = -1;
};

/// How hard a wind of the given turbulence (0 calm to 1 severe) shakes the wings at a height above the runway: most
/// between 225 and 15,000 ft.
float TurbulenceStrength(float turbulence, float heightFt);

}  // namespace qlor
