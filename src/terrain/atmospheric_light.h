#pragma once

#include <array>

#include "engine/math/math.h"

namespace qlor::terrain {

/// The light of the atmosphere at one point: the sun's colour there and an ambient cube of six colours, one for the
/// sky light arriving from each side of the scene's axes, both from the analytic scattering. Linear light in units of
/// the sunlight above the atmosphere. Pure calculation: the terrain publishes the result to the shaders.
class AtmosphericLight {
public:
    /// The faces of the cube in this order.
    enum Face { kPlusX, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ, kFaces };

    static constexpr float kSunlightExposure = 4.0f;
    /// Rays that meet this sphere end on the ground, a little below the sea so that the horizon's rays pass.
    static constexpr float kGroundDepth = 500;  ///< m

    /// The six axes, and the 56 surface points of a 4 × 4 × 4 lattice as unit vectors, i slowest and k fastest.
    static const std::array<float3, kFaces> mRayDirections;
    static const std::array<float3, 56> mSampleDirections;

    /// Samples the light at `p` (metres from the planet's centre, on the sphere of the equatorial radius `radius`)
    /// for the sun along the unit vector `sun`, both in scene axes, and keeps the cube. Returns the sunlight,
    /// 1 − exp(−4 T) per channel for the transmittance T toward the sun.
    float3 Sample(const float3& p, const float3& sun, float radius);

    /// The ambient light from a unit direction in scene axes: each face weighted by the square of the direction's
    /// component on its side. The weights of a unit direction sum to 1.
    float3 Gather(const float3& direction) const;

    const std::array<float3, kFaces>& AmbientColors() const { return mAmbientColors; }
    /// The sunlight plus the six ambient colours, from the last sample.
    const float3& SunAndAmbient() const { return mSunAndAmbient; }

private:
    void AddRay(const float3& p, const float3& direction, const float3& sun, float weight, float radius);

    std::array<float3, kFaces> mAmbientColors{};
    float3 mSunAndAmbient{0};
};

}  // namespace qlor::terrain
