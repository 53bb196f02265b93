/*
 * Turns screen sizes, angles and pixels into the views, rotations and rays of a seated player.
 */
#include "engine/headset/seated_player.h"

#include <algorithm>
#include <cmath>

namespace qlor {
namespace {

constexpr float kVerticalViewDegrees = 60;
constexpr float kLeastHorizontalViewDegrees = 70;

float HalfExtent(float degrees) { return std::tan(degrees * kDegToRad / 2); }

}  // namespace

FieldOfView ScreenFieldOfView(int2 size) {
    const float aspect = static_cast<float>(std::max(size.x, 1)) / static_cast<float>(std::max(size.y, 1));
    // Extents are tangents of half angles. At 900 by 1600 the aspect is 0.5625, so `up` grows from
    // 0.577 to 1.245 and `right` comes to 0.700.
    const float up = std::max(HalfExtent(kVerticalViewDegrees), HalfExtent(kLeastHorizontalViewDegrees) / aspect);
    return {.left = -up * aspect, .right = up * aspect, .down = -up, .up = up};
}

quaternion HeadRotation(float yaw, float pitch) { return FromEuler(-pitch, yaw, 0); }

quaternion StickRotation(float pitch, float roll) { return FromEuler(-pitch, 0, -roll); }

Ray RayThrough(const Eye& eye, float2 pixel) {
    const FieldOfView& view = eye.fieldOfView;
    // Pixel (0, 0) lands on the left and lower edges, eye.size on the right and upper ones.
    const float2 onPlane =
        glm::mix(float2(view.left, view.down), float2(view.right, view.up), pixel / float2(eye.size));
    return {eye.pose.position, eye.pose.rotation * glm::normalize(float3(onPlane, 1))};
}

}  // namespace qlor
