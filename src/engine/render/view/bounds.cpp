/*
 * Builds boxes along the axes, from points or from another box.
 */
#include "engine/render/view/bounds.h"

namespace qlor {

Bounds Bounds::Around(std::span<const float3> points) {
    if (points.empty()) return {};
    float3 low = points.front(), high = low;
    for (const float3& point : points) {
        low = min(low, point);
        high = max(high, point);
    }
    return FromCorners(low, high);
}

Bounds Bounds::Transformed(const float4x4& transform) const {
    // Absolute values keep turned axes from cancelling: a 2 by 2 square turned 45 degrees becomes
    // 1.41 + 1.41 = 2.83 wide.
    const auto reach = [&](int axis) { return abs(float3(transform[axis])) * size[axis]; };
    return {TransformPoint(transform, center), reach(0) + reach(1) + reach(2)};
}

}  // namespace qlor
