#pragma once

#include "engine/math/math.h"

namespace qlor {

/// Single scattering in closed form for a spherical planet in an exponential Rayleigh and Mie atmosphere. Positions
/// are planet-centred metres on a sphere of radius `Rg`, in any axes that all arguments share; directions are unit
/// vectors, and a sun direction points from the point toward the sun. No state besides constants; 32-bit floats
/// throughout, and no fast-math: deep in the night the exponentials overflow to infinity and back to zero on purpose.
///
/// Along a ray the height is linearised around the point of closest approach to the centre, so that the density
/// integrates exactly: h(s) = rM − Rg + δ |s|, where δ is chosen to meet the true height at radius r0 + H.
///
/// Light is in units of the sunlight above the atmosphere: a scatter of 1 is as bright as the sun's own light on a
/// white surface facing it.
class Scatter {
public:
    static constexpr float Rg = 6'378'137;  ///< m, the ground
    static constexpr float Rg_squared = Rg * Rg;
    static constexpr float atmosphereHeight = 150'000;  ///< m
    static constexpr float Rt = Rg + atmosphereHeight;  ///< m, the top of the atmosphere
    static constexpr float Rt_squared = Rt * Rt;        ///< as a float
    static constexpr float Rt2 = Rg + 75'000;           ///< m, the top for rays of the sky seen from below
    static constexpr float Rt2_squared = Rt2 * Rt2;
    static constexpr float Hrayleigh = 7000;  ///< m, scale heights
    static constexpr float Hmie = 1500;
    static constexpr float3 Kr{5.819e-6f, 9.927e-6f, 2.05e-5f};  ///< per m: red, green, blue
    static constexpr float Km = 2e-5f;                           ///< per m: Mie scattering
    static constexpr float Kme = 2.2222222e-5f;                  ///< per m: Mie extinction, Km / 0.9
    static constexpr float mieG = 0.85f;                         ///< Mie asymmetry
    static constexpr float mieG2 = mieG * mieG;
    static constexpr float rayleighPhaseFactor = 0.11936621f;  ///< 3 / (8π)
    static constexpr float miePhaseFactor = 0.024333604f;      ///< 3 / (4π) (1 − g²) / (2 + g²)
    /// Samples of a segment, its start included, and the weight of each.
    static constexpr int ATMOSPHERE_SCATTER_SAMPLES = 5;
    static constexpr float ATMOSPHERE_SAMPLE_FACTOR = 0.2f;
    /// Where samples 1 to 4 lie, as fractions of the segment.
    static constexpr float4 ATMOSPHERE_SAMPLE_POSITIONS{0.25f, 0.5f, 0.75f, 1.0f};

    /// A ray described by its closest approach to the centre.
    struct Ray {
        float lM = 0;  ///< from the start to the closest point; negative when that lies behind the start
        float rM = 0;  ///< the radius there
        float rM_squared = 0;
        float deltaR = 0;  ///< the slopes of the linearised height, Rayleigh and Mie
        float deltaM = 0;
    };

    /// What a point sends toward the viewer.
    struct AttenuationScatter {
        float3 attenuation{1};  ///< transmittance from the point toward the sun
        float3 scatter{0};      ///< light scattered toward the viewer per metre at the point
    };

    /// What a segment of a view ray gathers.
    struct AttenuationScatterSunlight {
        float3 attenuation{1};  ///< transmittance along the segment
        float3 scatter{0};      ///< light scattered into the segment toward its start
        float3 sunlight{1};     ///< the sun's transmittance at the segment's end
    };

    static Ray makeRay(const float3& p0, float r0, float r0_squared, const float3& vDir);
    /// The antiderivative of the density exp(−h / H) along the linearised ray, `s` from the closest point; it tends
    /// to 0 as `s` grows. Component-wise for several distances.
    static float densityIntegral(float rM, float H, float delta, float s);
    static float4 densityIntegral(float rM, float H, float delta, const float4& s);
    /// The (Rayleigh, Mie) densities at `h` metres above `Rg`, 1 at the ground.
    static float2 densityAtHeight(float h);
    /// The (Rayleigh, Mie) phase functions for the cosine `u` between the view ray and the sun.
    static float2 phase(float u);

    /// The sun's transmittance at `p` and what it scatters there toward a viewer, with the phases `phase_rm`.
    static AttenuationScatter computeScatter(const float3& p, float r, float r_squared, const float3& vSun,
                                             const float2& phase_rm);
    /// The transmittance (red, green, blue, each 0 to 1) along the ray from `pStart` in `vRay` out to space; (1, 1, 1)
    /// when the ray misses the atmosphere. The ground is not tested.
    static float3 computeAttenuationSky(const float3& pStart, const float3& vRay);
    /// The sunlight scattered toward `pStart` from the segment to `pX`, by five samples. A start above the atmosphere
    /// moves to where the segment enters it; a segment that never enters it gathers nothing and loses nothing.
    static AttenuationScatterSunlight computeAtmosphereGround(const float3& pStart, const float3& pX,
                                                              const float3& vSun);
    /// The sunlight scattered toward `pStart` along `vRay` out to `Rt2`; zero when that sphere lies behind.
    static float3 computeScatterSky(const float3& pStart, const float3& vRay, const float3& vSun);
};

}  // namespace qlor
