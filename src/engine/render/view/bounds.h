#pragma once

#include <span>

#include "engine/math/math.h"

namespace qlor {

/// A box along the axes.
struct Bounds {
    float3 center{0};
    float3 size{0};

    static Bounds FromCorners(float3 low, float3 high) { return {(low + high) * 0.5f, high - low}; }
    static Bounds Around(std::span<const float3> points);
    /// So large that no camera culls it.
    static Bounds Everywhere() { return {float3(0), float3(1e12f)}; }

    /// The smallest box along the axes that holds this one after `transform`.
    Bounds Transformed(const float4x4& transform) const;
};

}  // namespace qlor
