#pragma once

#include <algorithm>
#include <span>

#include "engine/math/math.h"

/// Between the scene's conventions and glTF's, where x points left, faces run counter-clockwise and v = 0 is the top.
/// Each conversion is its own inverse.
namespace qlor::gltf {

inline float3 Convert(const float3& v) { return {-v.x, v.y, v.z}; }
inline float2 Convert(const float2& uv) { return {uv.x, 1 - uv.y}; }
inline quaternion Convert(const quaternion& q) { return {q.w, q.x, -q.y, -q.z}; }

inline void ConvertTriangles(std::span<uint32_t> indices) {
    for (size_t first = 0; first + 3 <= indices.size(); first += 3) std::swap(indices[first + 1], indices[first + 2]);
}

}  // namespace qlor::gltf
