#pragma once

#include "engine/math/math.h"

namespace qlor {

/// Single scattering in closed form for a spherical planet in an exponential Rayleigh and Mie atmosphere. Positions
/// are planet-centred metres on a sphere of radius `Rg`, in any axes that all arguments share; directions are unit
/// vectors. No state besides constants; 32-bit floats throughout.
///
/// Along a ray the height is linearised around the point of closest approach to the centre, so that the density
/// integrates exactly: h(s) = rM − Rg + δ |s|, where δ is chosen to meet the true height at radius r0 + H.
class Scatter {
public:
    static constexpr float Rg = 6'378'137;        ///< m, the ground
    static constexpr float Rt = 6'528'137;        ///< m, the top of the atmosphere
    static constexpr float Rt_squared = Rt * Rt;  ///< as a float
    static constexpr float Hrayleigh = 7000;      ///< m, scale heights
    static constexpr float Hmie = 1500;
    static constexpr float3 Kr{5.819e-6f, 9.927e-6f, 2.05e-5f};  ///< per m: red, green, blue
    static constexpr float Kme = 2.2222222e-5f;                  ///< per m: the Mie extinction

    /// A ray described by its closest approach to the centre.
    struct Ray {
        float lM = 0;  ///< from the start to the closest point; negative when that lies behind the start
        float rM = 0;  ///< the radius there
        float rM_squared = 0;
        float deltaR = 0;  ///< the slopes of the linearised height, Rayleigh and Mie
        float deltaM = 0;
    };

    static Ray makeRay(const float3& p0, float r0, float r0_squared, const float3& vDir);
    /// The antiderivative of the density exp(−h / H) along the linearised ray, `s` from the closest point.
    static float densityIntegral(float rM, float H, float delta, float s);

    /// The transmittance (red, green, blue, each 0 to 1) along the ray from `pStart` in `vRay` out to space; (1, 1, 1)
    /// when the ray misses the atmosphere. The ground is not tested.
    static float3 computeAttenuationSky(const float3& pStart, const float3& vRay);
};

}  // namespace qlor
