/*
 * Sums the force and torque of the wing sections, each in the air at its own point. The
 * constructor prepares the sections and finds the two wing tips, whose aoa and airflow
 * ComputeForceAndTorque hands back beside the sum. AirAt works out how rotation and turbulence
 * change the air at a section, and TurbulenceStrength scales turbulence by height.
 */
#include "flight/aero/aerodynamics_model.h"

#include <algorithm>
#include <cmath>

#include "flight/air/air_data.h"
#include "flight/constants.h"
#include "foundation/numeric/simplex_noise.h"

namespace qlor {
namespace {

constexpr float kEddiesPerMeter = 25;
constexpr float kEddySpeed = 3;  // m/s for a noise gradient of 1
constexpr float kEddyThinning = 0.4f;

/// The flight stays below Mach 0.9, so only the subsonic tables act.
constexpr WingSection::AirfoilBlendFactors kBlend{.subsonic = 1, .supersonic = 0, .hypersonic = 0};

struct LocalAir {
    float3 airflow;
    float density;
};

LocalAir AirAt(float3 bodyPoint, float3 scenePoint, const AerodynamicsModel::Conditions& conditions) {
    // A point away from the centre moves as the body turns, and meets the air with the opposite
    // velocity.
    const float3 airflow = conditions.airflow - cross(conditions.angularVelocity, bodyPoint);
    if (conditions.turbulence == 0) return {airflow, conditions.density};

    // No time enters the noise: the eddies stand still in the scene, and are felt by moving
    // through them.
    const float3 p = scenePoint * kEddiesPerMeter;
    float3 gradient;
    const float noise = SimplexNoise::sdnoise3(p.x, p.y, p.z, gradient.x, gradient.y, gradient.z);
    // The gradient is in scene axes, so the conjugate turns it into the body's. Turbulence 0.5 and
    // noise 0.5 lower the density by 0.4 * 0.5 * 0.5 = 10%.
    return {airflow + conjugate(conditions.rotation) * gradient * (kEddySpeed * conditions.turbulence),
            conditions.density * (1 - kEddyThinning * conditions.turbulence * noise)};
}

}  // namespace

AerodynamicsModel::AerodynamicsModel(std::vector<WingSection> sections) : wingSections(std::move(sections)) {
    // Starting from 0 means that a section at x = 0 is never picked here as a tip.
    float leftmost = 0;
    float rightmost = 0;
    for (int i = 0; i < std::ssize(wingSections); ++i) {
        wingSections[i].Init();
        const float x = wingSections[i].mRotatedQuarterChordPoint.x;
        if (x < leftmost) {
            leftmost = x;
            mLeftWingTip = i;
        } else if (x > rightmost) {
            rightmost = x;
            mRightWingTip = i;
        }
    }
}

ForceAndTorque AerodynamicsModel::ComputeForceAndTorque(const Conditions& conditions, WingtipData& wingtips) const {
    ForceAndTorque sum;
    for (int i = 0; i < std::ssize(wingSections); ++i) {
        const WingSection& section = wingSections[i];
        // An inactive tip section leaves its side of `wingtips` as the caller passed it.
        if (!section.active) continue;

        const float3 scenePoint = conditions.position + conditions.rotation * section.mRotatedQuarterChordPoint;
        const float height = TransformPoint(conditions.worldToNav, scenePoint).y * Constants::FeetToMeters;
        const LocalAir air = AirAt(section.mRotatedQuarterChordPoint, scenePoint, conditions);
        float aoa = 0;
        sum += section.ComputeForceAndTorque(air.airflow, height, air.density, kBlend, aoa);

        if (i == mLeftWingTip) {
            wingtips.leftAoa = aoa;
            wingtips.leftAirflow = air.airflow;
        } else if (i == mRightWingTip) {
            wingtips.rightAoa = aoa;
            wingtips.rightAirflow = air.airflow;
        }
    }
    return sum;
}

float TurbulenceStrength(float turbulence, float heightFt) {
    // Together the powers make this grow with turbulence to the 0.65 * 2.5 = 1.625. A negative
    // turbulence gives NaN.
    const float aloft = std::pow(std::pow(turbulence, 0.65f) * 0.6f * GustAltitudeFactor(heightFt), 2.5f);
    // Rises from 0.25 at height 0 to 1 at 225 ft; 75 ft gives 0.25 + 0.25 = 0.5.
    const float groundFactor = std::min(1.0f, heightFt / 300 + 0.25f);
    return aloft * 2 * groundFactor;
}

}  // namespace qlor
