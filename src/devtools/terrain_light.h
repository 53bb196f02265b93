#pragma once

#include <array>
#include <optional>

#include "engine/math/math.h"

namespace qlor {

/// Asks `terrain` for the atmosphere's light at a planet-fixed position (metres), seen with the fixed-to-scene
/// rotation, and returns the ambient light arriving from each of `directions` (scene axes) as (r, g, b, 1). Empty for
/// a terrain that does not sample its atmosphere, which then publishes nothing.
template <class Terrain, std::size_t Count>
std::optional<std::array<float4, Count>> SampleDirectionalAmbient(Terrain& terrain, const double3& fixedPosition,
                                                                  const quaternion& fixedToScene,
                                                                  const std::array<float3, Count>& directions) {
    if constexpr (requires(float3 & sunColor) {
                      terrain.SampleAtmosphericLightAt(fixedPosition, fixedToScene, sunColor);
                      { terrain.GatherAmbientLight(directions[0]) } -> std::convertible_to<float3>;
                  }) {
        float3 sunColor;  // the flight's particles use it; a still preview has none
        terrain.SampleAtmosphericLightAt(fixedPosition, fixedToScene, sunColor);
        std::array<float4, Count> ambient;
        for (std::size_t i = 0; i < Count; ++i) ambient[i] = float4(terrain.GatherAmbientLight(directions[i]), 1);
        return ambient;
    } else {
        return std::nullopt;
    }
}

}  // namespace qlor
