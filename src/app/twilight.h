#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/math/math.h"

namespace qlor {

struct Geoid;

/// Dawn and dusk at a landing site, found in the sky's light over one local day.
///
/// The light is the blue of the sky's transmittance from the site toward the sun: near 0 while the sun is down, about
/// 0.0025 at the end of night, 0.1 at the start of day. Instants are UTC ticks of 100 ns.
namespace Twilight {

enum class Kind { DAWN, DUSK };

/// The light at an instant.
using SkyLight = std::function<float(std::int64_t utcTicks)>;

/// The last instants of a search that met each of its two conditions.
struct Found {
    std::optional<std::int64_t> first;   ///< dawn: the last of night; dusk: the last of day
    std::optional<std::int64_t> second;  ///< the last of twilight

    bool Any() const { return first || second; }
    /// `fraction` (0 to 1) of the way from the first to the second, truncated to a whole tick; a missing instant takes
    /// the other's value. Requires `Any()`.
    std::int64_t At(double fraction) const;
};

/// From `startUtc`, minute by minute for at most a day: a dawn search goes on while it is not yet day, a dusk search
/// while it is not yet night. Where the sun does not cross on that day the search ends after the day, and may find
/// only one instant or none.
Found Search(Kind kind, std::int64_t startUtc, const SkyLight& light);

/// The site's ground on the sphere of the equatorial radius, in the site's own axes (x east, y up, z north), where
/// the sky gives the sun's direction for an observer at the site.
float3 SamplePoint(const Geoid& geoid, const double3& siteFixedPosition);

/// The light at `samplePoint` with the sun toward `sunDirection`, both in the site's axes.
float LightAt(const float3& samplePoint, const float3& sunDirection);

}  // namespace Twilight
}  // namespace qlor
