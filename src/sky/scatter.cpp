/*
 * Works out how the air dims and scatters sunlight along straight rays. `makeRay` reduces a ray to
 * its closest approach and two height slopes, from which `densityIntegral` gives optical depths
 * without marching. `computeScatter` applies that toward the sun at one point,
 * `computeAtmosphereGround` sums five such points along a view segment, and `computeScatterSky`
 * finds the segment's far end and hands it on. Depths reach `Transmittance` already negated.
 */
#include "sky/scatter.h"

#include <algorithm>
#include <cmath>

namespace qlor {
namespace {

float3 Exp(const float3& x) { return {std::exp(x.x), std::exp(x.y), std::exp(x.z)}; }

/// exp(Kr τR + Kme τM) per channel, for minus the optical depths τ in metres.
float3 Transmittance(float tauR, float tauM) { return Exp(Scatter::Kr * tauR + Scatter::Kme * tauM); }

/// A square root that is 0 for a negative or not-a-number argument.
float RootOrZero(float x) { return x >= 0 ? std::sqrt(x) : 0.0f; }

}  // namespace

Scatter::Ray Scatter::makeRay(const float3& p0, float r0, float r0_squared, const float3& vDir) {
    const float c = dot(p0, vDir);
    Ray ray;
    ray.lM = -c;
    ray.rM_squared = r0_squared - c * c;
    // Rounding can take this slightly below zero for a ray through the centre; the negated test
    // also turns not-a-number into 0.
    if (!(ray.rM_squared >= 0)) ray.rM_squared = 0;
    ray.rM = std::sqrt(ray.rM_squared);
    const float rM2 = ray.rM * ray.rM;
    // Height gained over distance from the closest point, both taken at radius r0 + H. Straight up
    // gives 1; a level ray at the ground with H = 7000 gives 7000 / 298,903, about 0.0234.
    const auto slope = [&](float H) { return (r0 + H - ray.rM) / std::sqrt((r0 + H) * (r0 + H) - rM2); };
    ray.deltaR = slope(Hrayleigh);
    ray.deltaM = slope(Hmie);
    return ray;
}

// Negative, because it rises to 0 at infinity: the depth from `s` outward is minus this value.
// Straight up from the ground the slope is 1 and the exponent 0, so Rayleigh gives −7000 m.
float Scatter::densityIntegral(float rM, float H, float delta, float s) {
    return -(H / delta) * std::exp(-(rM - Rg + delta * s) / H);
}

float4 Scatter::densityIntegral(float rM, float H, float delta, const float4& s) {
    return {densityIntegral(rM, H, delta, s.x), densityIntegral(rM, H, delta, s.y), densityIntegral(rM, H, delta, s.z),
            densityIntegral(rM, H, delta, s.w)};
}

float2 Scatter::densityAtHeight(float h) { return {std::exp(-h / Hrayleigh), std::exp(-h / Hmie)}; }

// Mie light peaks forward: at u = 1 the base of the power is 0.0225 and the result about 14.4,
// against 0.0077 at u = −1. With g below 1 the base stays positive.
float2 Scatter::phase(float u) {
    const float rayleigh = 1 + u * u;
    return {rayleighPhaseFactor * rayleigh, miePhaseFactor * rayleigh / std::pow(1 + mieG2 - 2 * mieG * u, 1.5f)};
}

Scatter::AttenuationScatter Scatter::computeScatter(const float3& p, float r, float r_squared, const float3& vSun,
                                                    const float2& phase_rm) {
    const Ray ray = makeRay(p, r, r_squared, vSun);
    const float s = std::abs(ray.lM);
    // The depth toward the sun: out from here, or back through the closest point first.
    const auto depth = [&](float H, float delta) {
        const float here = densityIntegral(ray.rM, H, delta, s);
        // An inward ray passes the stretch down to the closest point, here − closest, and then the
        // whole way out, −closest.
        return ray.lM < 0 ? -here : here - 2 * densityIntegral(ray.rM, H, delta, 0);
    };
    AttenuationScatter result;
    result.attenuation = Transmittance(-depth(Hrayleigh, ray.deltaR), -depth(Hmie, ray.deltaM));
    const float2 density = densityAtHeight(r - Rg);
    result.scatter = result.attenuation * (Kr * (phase_rm.x * density.x) + Km * phase_rm.y * density.y);
    return result;
}

float3 Scatter::computeAttenuationSky(const float3& pStart, const float3& vRay) {
    const float r = length(pStart);
    const Ray ray = makeRay(pStart, r, r * r, vRay);
    if (ray.rM > Rt) return float3(1);
    float L = ray.lM;
    if (r > Rt) {
        if (ray.lM < 0) return float3(1);
        // A closest approach at the very top can round above it: no root of a negative.
        L = RootOrZero(Rt_squared - ray.rM_squared);
    }
    const auto depth = [&](float H, float delta) {
        const float far = densityIntegral(ray.rM, H, delta, std::abs(L));
        return L > 0 ? 2 * densityIntegral(ray.rM, H, delta, 0) - far : far;
    };
    return Transmittance(depth(Hrayleigh, ray.deltaR), depth(Hmie, ray.deltaM));
}

Scatter::AttenuationScatterSunlight Scatter::computeAtmosphereGround(const float3& pStart, const float3& pX,
                                                                     const float3& vSun) {
    AttenuationScatterSunlight result;
    const float r0 = length(pStart);
    float L = length(pX - pStart);
    // Without length there is no direction to divide out. Only the sun's transmittance is used, so
    // the phase passed does not matter.
    if (!(L > 0)) {
        result.sunlight = computeScatter(pX, length(pX), dot(pX, pX), vSun, phase(1)).attenuation;
        return result;
    }
    const float3 v = (pX - pStart) / L;
    const Ray ray = makeRay(pStart, r0, r0 * r0, v);

    float3 start = pStart;
    float radius = r0, radius_squared = r0 * r0, l = ray.lM;
    if (r0 > Rt) {
        // From above, the segment begins where it enters the air. One that never enters it, because its line passes
        // above the top or it ends before, would take the root of a negative or run backward: it gathers nothing.
        const float halfChord = std::sqrt(Rt_squared - ray.rM_squared);
        const float t0 = ray.lM - halfChord;
        // A line that misses the air makes `t0` not a number, which the negated comparisons also
        // catch. The defaults are returned: attenuation 1, scatter 0, sunlight 1.
        if (!(ray.rM <= Rt) || !(t0 < L) || ray.lM < 0) return result;
        start = pStart + v * t0;
        radius = Rt;
        radius_squared = Rt_squared;
        L -= t0;
        l = halfChord;
    }

    const float2 phases = phase(dot(vSun, v));
    const float4 s = ATMOSPHERE_SAMPLE_POSITIONS * L;
    const float4 d = abs(float4(l) - s);
    const auto depths = [&](float H, float delta) {
        const float4 atSample = densityIntegral(ray.rM, H, delta, d);
        const float atStart = densityIntegral(ray.rM, H, delta, std::abs(l));
        float4 tau;
        for (int k = 0; k < 4; ++k) {
            // A sample beyond the closest point needs both legs. With L = 1000 and l = 400, the
            // sample at 250 takes one difference, while those at 500, 750 and 1000 go through
            // `closest`.
            if (0 <= l && l <= L) {
                const float closest = densityIntegral(ray.rM, H, delta, 0);
                tau[k] = s[k] < l ? atSample[k] - atStart : (closest - atStart) + (closest - atSample[k]);
            } else {
                // Here the segment only climbs or only sinks; the absolute value gives both cases
                // the minus sign `Transmittance` expects.
                tau[k] = -std::abs(atSample[k] - atStart);
            }
        }
        return tau;
    };
    const float4 tauR = depths(Hrayleigh, ray.deltaR), tauM = depths(Hmie, ray.deltaM);

    float3 sum = computeScatter(start, radius, radius_squared, vSun, phases).scatter;
    for (int k = 0; k < 4; ++k) {
        const float3 T = Transmittance(tauR[k], tauM[k]);
        const float3 P = start + v * s[k];
        const AttenuationScatter sample = computeScatter(P, length(P), dot(P, P), vSun, phases);
        sum += T * sample.scatter;
        // The last sample lies at fraction 1, so the values left after the loop are those of the
        // segment's end.
        result.attenuation = T;
        result.sunlight = sample.attenuation;
    }
    result.scatter = ATMOSPHERE_SAMPLE_FACTOR * L * sum;
    return result;
}

float3 Scatter::computeScatterSky(const float3& pStart, const float3& vRay, const float3& vSun) {
    const float r = length(pStart);
    const Ray ray = makeRay(pStart, r, r * r, vRay);
    // The distance to the far side of the `Rt2` sphere: straight up from the ground, −Rg + Rt2 =
    // 75,000 m.
    const float L = ray.lM + RootOrZero(Rt2_squared - ray.rM_squared);
    if (!(L > 0)) return float3(0);
    return 2.0f * computeAtmosphereGround(pStart, pStart + vRay * L, vSun).scatter;
}

}  // namespace qlor
