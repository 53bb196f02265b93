#include "sky/scatter.h"

#include <algorithm>
#include <cmath>

namespace qlor {

Scatter::Ray Scatter::makeRay(const float3& p0, float r0, float r0_squared, const float3& vDir) {
    const float c = dot(p0, vDir);
    Ray ray;
    ray.lM = -c;
    ray.rM_squared = r0_squared - c * c;
    if (!(ray.rM_squared >= 0)) ray.rM_squared = 0;
    ray.rM = std::sqrt(ray.rM_squared);
    const float rM2 = ray.rM * ray.rM;
    const auto slope = [&](float H) { return (r0 + H - ray.rM) / std::sqrt((r0 + H) * (r0 + H) - rM2); };
    ray.deltaR = slope(Hrayleigh);
    ray.deltaM = slope(Hmie);
    return ray;
}

float Scatter::densityIntegral(float rM, float H, float delta, float s) {
    return -(H / delta) * std::exp(-(rM - Rg + delta * s) / H);
}

float3 Scatter::computeAttenuationSky(const float3& pStart, const float3& vRay) {
    const float r = length(pStart);
    const Ray ray = makeRay(pStart, r, r * r, vRay);
    if (ray.rM > Rt) return float3(1);
    float L = ray.lM;
    if (r > Rt) {
        if (ray.lM < 0) return float3(1);
        // A closest approach at the very top can round above it: no root of a negative.
        L = std::sqrt(std::max(0.0f, Rt_squared - ray.rM_squared));
    }
    const auto depth = [&](float H, float delta) {
        const float far = densityIntegral(ray.rM, H, delta, std::abs(L));
        return L > 0 ? 2 * densityIntegral(ray.rM, H, delta, 0) - far : far;
    };
    const float tauR = depth(Hrayleigh, ray.deltaR);
    const float tauM = depth(Hmie, ray.deltaM);
    return {std::exp(Kr.x * tauR + Kme * tauM), std::exp(Kr.y * tauR + Kme * tauM), std::exp(Kr.z * tauR + Kme * tauM)};
}

}  // namespace qlor
