#pragma once

#include <array>

#include "engine/math/math.h"
#include "engine/render/view/bounds.h"

namespace qlor {

/// What a camera sees, in camera space: x right, y up, looking along -z.
struct Projection {
    bool orthographic = false;
    /// The edges of the picture: tangents of the angles from the axis, or metres if orthographic. Left and bottom are
    /// negative for a picture that holds the axis.
    float left = -1, right = 1, bottom = -1, top = 1;
    /// Distances in front of the camera, in metres.
    float nearPlane = 0.1f, farPlane = 1000;

    static Projection Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Projection Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    /// To clip space with depth from -1 at the near plane to 1 at the far.
    float4x4 Matrix() const;
    /// To clip space with depth from 1 at the near plane to 0 at the far. In a floating-point depth buffer this tells
    /// surfaces apart by about a ten-millionth of their distance, however far away they are.
    float4x4 ReversedDepthMatrix() const;
};

/// From the scene's left-handed frame to the space of a camera with that pose.
float4x4 WorldToCameraMatrix(const Pose& pose);

/// The six planes around what a camera sees.
class Frustum {
public:
    Frustum() = default;
    /// `worldToClip` must have reversed depth.
    explicit Frustum(const float4x4& worldToClip);

    /// False only if the box is wholly outside.
    bool MayContain(const Bounds& bounds) const;

private:
    std::array<float4, 6> mPlanes{};
};

}  // namespace qlor
