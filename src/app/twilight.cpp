/*
 * Steps through a day of sky light and remembers the last instants on either side of a threshold,
 * from which Found::At interpolates a moment of dawn or dusk.
 */
#include "app/twilight.h"

#include "engine/time/date_time.h"
#include "foundation/geodesy/geoid.h"
#include "sky/scatter.h"

namespace qlor::Twilight {
namespace {

constexpr std::int64_t kStep = 60 * kTicksPerSecond;
constexpr std::int64_t kLimit = kTicksPerDay;  ///< past it the sun does not cross the threshold on that day
constexpr float kDark = 0.0025f;               ///< light below which it is night
constexpr float kDay = 0.1f;                   ///< and above which it is day

}  // namespace

std::int64_t Found::At(double fraction) const {
    // With only the second instant set, a takes its value and b follows a, so every fraction gives
    // that same instant.
    const std::int64_t a = first.value_or(second.value_or(0)), b = second.value_or(a);
    return a + static_cast<std::int64_t>(fraction * static_cast<double>(b - a));
}

Found Search(Kind kind, std::int64_t startUtc, const SkyLight& light) {
    Found found;
    for (std::int64_t t = startUtc; t < startUtc + kLimit; t += kStep) {
        const float value = light(t);
        if (kind == Kind::DAWN) {
            if (value >= kDay) break;
            (value < kDark ? found.first : found.second) = t;
        } else {
            if (value <= kDark) break;
            (value > kDay ? found.first : found.second) = t;
        }
    }
    return found;
}

float3 SamplePoint(const Geoid& geoid, const double3& siteFixedPosition) {
    // Stretches each axis by the equatorial radius over its own, which turns the ellipsoid into a
    // sphere.
    const double3 onSphere = siteFixedPosition * (geoid.dimensions.x / geoid.dimensions);
    return glm::inverse(geoid.LocalFrameRotationAt(siteFixedPosition)) * float3(onSphere);
}

float LightAt(const float3& samplePoint, const float3& sunDirection) {
    return Scatter::computeAttenuationSky(samplePoint, sunDirection).z;
}

}  // namespace qlor::Twilight
