/*
 * Turns a camera's edges and pose into matrices, and a world-to-clip matrix into planes that cull
 * boxes. The factories only fill in edges; `Matrix` is derived from the reversed-depth matrix, and
 * the frustum relies on that reversed range.
 */
#include "engine/render/view/projection.h"

#include <algorithm>

namespace qlor {

Projection Projection::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    const float top = std::tan(verticalDegrees * kDegToRad / 2);
    return {false, -top * aspect, top * aspect, -top, top, nearPlane, farPlane};
}

Projection Projection::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    return {true, -halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearPlane, farPlane};
}

float4x4 Projection::Matrix() const {
    float4x4 matrix = ReversedDepthMatrix();
    // With z = w at the near plane this gives -w, and with z = 0 at the far plane it gives w.
    for (int column = 0; column < 4; ++column) matrix[column].z = matrix[column].w - 2 * matrix[column].z;
    return matrix;
}

float4x4 Projection::ReversedDepthMatrix() const {
    const float2 scale = 2.0f / float2(right - left, top - bottom);
    const float2 shift = float2(right + left, top + bottom) * scale / 2.0f;
    const float depthScale = 1 / (farPlane - nearPlane);

    float4x4 matrix(0);
    matrix[0].x = scale.x;
    matrix[1].y = scale.y;
    if (orthographic) {
        matrix[2].z = depthScale;
        matrix[3] = float4(-shift, farPlane * depthScale, 1);
    } else {
        matrix[2] = float4(shift, nearPlane * depthScale, -1);
        // With planes at 1 and 3, z becomes 0.5z + 1.5 and w is -z: a point at -1 gets 1/1, one at
        // -3 gets 0/3.
        matrix[3].z = nearPlane * (farPlane * depthScale);
    }
    return matrix;
}

float4x4 WorldToCameraMatrix(const Pose& pose) {
    const Pose inverse = pose.Inverse();
    float4x4 matrix = ComposeMatrix(inverse.position, inverse.rotation);
    for (int column = 0; column < 4; ++column) matrix[column].z = -matrix[column].z;
    return matrix;
}

Frustum::Frustum(const float4x4& worldToClip) {
    const float4x4 rows = transpose(worldToClip);
    // Inside means -w <= x, y <= w and 0 <= z <= w, one plane for each inequality. They stay
    // unnormalised, as only the sign of a result counts.
    mPlanes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1], rows[3] - rows[2], rows[2]};
}

bool Frustum::MayContain(const Bounds& bounds) const {
    return std::ranges::all_of(mPlanes, [&](const float4& plane) {
        const float3 normal(plane);
        // Tests the corner furthest along the normal, so a box that straddles a plane passes.
        return dot(normal, bounds.center) + plane.w + dot(abs(normal), bounds.size) / 2 >= 0;
    });
}

}  // namespace qlor
