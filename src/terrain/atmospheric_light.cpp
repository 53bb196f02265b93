/*
 * Samples the light scattered toward a point from all round and keeps it as six colours, one for
 * each axis direction. `Sample` clears the colours, then `AddRay` adds the sun's ray and 56
 * lattice rays to them; `Gather` blends them for a given direction. `Gather` therefore reflects
 * the latest `Sample`.
 */
#include "terrain/atmospheric_light.h"

#include <cmath>

#include "foundation/numeric/math_utils.h"
#include "sky/scatter.h"

namespace qlor::terrain {
namespace {

constexpr float kSunRayWeight = 0.5f;

// Of the 64 points of a 4 × 4 × 4 grid, the 8 inner ones are skipped, leaving 56, which must match
// the array's size. Grid steps 0 to 3 become −1, −1/3, 1/3 and 1.
std::array<float3, 56> LatticeDirections() {
    std::array<float3, 56> directions{};
    size_t n = 0;
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 3; ++j) {
            for (int k = 0; k <= 3; ++k) {
                const auto onSurface = [](int c) { return c == 0 || c == 3; };
                if (!onSurface(i) && !onSurface(j) && !onSurface(k)) continue;
                directions[n++] = glm::normalize(float3(2 * i, 2 * j, 2 * k) / 3.0f - 1.0f);
            }
        }
    }
    return directions;
}

/// A weight that is not a number counts as nothing.
float Weight(float w) { return std::isnan(w) ? 0.0f : w; }

}  // namespace

// `Gather` picks faces by named index, so this order has to agree with those names.
const std::array<float3, AtmosphericLight::kFaces> AtmosphericLight::mRayDirections{
    float3(1, 0, 0), float3(-1, 0, 0), float3(0, 1, 0), float3(0, -1, 0), float3(0, 0, 1), float3(0, 0, -1)};
const std::array<float3, 56> AtmosphericLight::mSampleDirections = LatticeDirections();

float3 AtmosphericLight::Sample(const float3& p, const float3& sun, float radius) {
    const float3 transmittance = Scatter::computeAttenuationSky(p, sun);
    const float3 sunlight =
        1.0f - float3(std::exp(-kSunlightExposure * transmittance.x), std::exp(-kSunlightExposure * transmittance.y),
                      std::exp(-kSunlightExposure * transmittance.z));
    mAmbientColors.fill(float3(0));
    AddRay(p, sun, sun, kSunRayWeight, radius);
    for (const float3& v : mSampleDirections) {
        // Lattice rays fade out toward the sun, whose own ray is added above: the weight is 0
        // straight at it, 0.75 at 60° and 1 from 90° on.
        const float facing = std::max(0.0f, Weight(glm::dot(sun, v)));
        AddRay(p, v, sun, 1 - facing * facing, radius);
    }
    mSunAndAmbient = sunlight;
    for (const float3& colour : mAmbientColors) mSunAndAmbient += colour;
    return sunlight;
}

void AtmosphericLight::AddRay(const float3& p, const float3& direction, const float3& sun, float weight, float radius) {
    constexpr float kScale = 26.0f / float(mSampleDirections.size());
    float t1 = NAN, t2 = NAN;
    const bool meets = MathUtils::RaySphereIntersection(p, direction, float3(0), radius - kGroundDepth, t1, t2);
    // A distance left as not-a-number is ignored. If the smaller one is not ahead of `p`, the ray
    // counts as sky.
    const float t = std::isnan(t1) ? t2 : std::isnan(t2) ? t1 : std::min(t1, t2);
    const float3 light = meets && t > 0 ? Scatter::computeAtmosphereGround(p, p + t * direction, sun).scatter
                                        : Scatter::computeScatterSky(p, direction, sun);
    for (int k = 0; k < kFaces; ++k) {
        mAmbientColors[k] += light * weight * kScale * std::max(0.0f, glm::dot(direction, mRayDirections[k]));
    }
}

float3 AtmosphericLight::Gather(const float3& direction) const {
    // Signed squares, so the weights of a unit direction add up to 1: (0.6, −0.8, 0) takes 0.36 of
    // +x and 0.64 of −y.
    const float3 c = direction * glm::abs(direction);
    const auto side = [](float w) { return std::max(0.0f, Weight(w)); };
    return mAmbientColors[kPlusX] * side(c.x) + mAmbientColors[kMinusX] * side(-c.x) +
           mAmbientColors[kPlusY] * side(c.y) + mAmbientColors[kMinusY] * side(-c.y) +
           mAmbientColors[kPlusZ] * side(c.z) + mAmbientColors[kMinusZ] * side(-c.z);
}

}  // namespace qlor::terrain
