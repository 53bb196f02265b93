#pragma once

#include <span>
#include <vector>

#include "engine/math/math.h"

namespace qlor::bake {

/// For each point, the share of the hemisphere round its normal that no triangle hides within `reach` metres, weighted
/// toward the normal as diffuse light is: 1 in the open, less in corners, under overhangs and between switches.
std::vector<float> AmbientOcclusion(std::span<const float3> positions, std::span<const float3> normals,
                                    std::span<const uint32_t> triangles, float reach);

}  // namespace qlor::bake
