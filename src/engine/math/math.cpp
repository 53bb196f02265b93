/*
 * Builds the angle and rotation helpers on GLM, keeping no state. The cases where the usual
 * formula breaks down, such as parallel, opposite or zero vectors and a vertical view, take
 * branches of their own.
 */
#include "engine/math/math.h"

#include <glm/gtc/quaternion.hpp>

namespace qlor {
namespace {

float3 AnyPerpendicular(const float3& unit) {
    return glm::normalize(glm::cross(std::abs(unit.y) < 0.9f ? kUp : kForward, unit));
}

}  // namespace

float Wrap360(float degrees) {
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    // A tiny negative angle such as -1e-9 rounds up to exactly 360 in the line above, which would
    // fall outside the range.
    return wrapped >= 360 || wrapped < 0 ? 0 : wrapped;
}

float Wrap180(float degrees) {
    // The remainder goes to the nearest multiple of 360, so 270 gives -90. A tie goes to the even
    // multiple, so 540 gives -180, which is then turned into 180.
    const float wrapped = std::remainder(degrees, 360.0f);
    return wrapped == -180 ? 180 : wrapped;
}

float AngleBetween(const float3& a, const float3& b) {
    // Needs no unit vectors, and stays accurate near 0 and 180 degrees, where an arc cosine loses
    // precision.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg;
}

quaternion AngleAxis(float degrees, const float3& unitAxis) { return glm::angleAxis(degrees * kDegToRad, unitAxis); }

quaternion FromEuler(const float3& degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

float3 ToEuler(const quaternion& rotation) {
    const float3x3 axes = glm::mat3_cast(rotation);
    const float level = std::hypot(axes[2].x, axes[2].z);
    const float x = std::atan2(-axes[2].y, level);
    // Looking straight up or down, y and z turn about the same line; y takes all of it.
    const bool vertical = level < 1e-4f;
    const float y = vertical ? std::atan2(-axes[0].z, axes[0].x) : std::atan2(axes[2].x, axes[2].z);
    const float z = vertical ? 0 : std::atan2(axes[0].y, axes[1].y);
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

quaternion FromAxes(const float3& right, const float3& up, const float3& forward) {
    return glm::normalize(glm::quat_cast(float3x3(right, up, forward)));
}

quaternion LookRotation(const float3& forward, const float3& up) {
    const float3 z = SafeNormalize(forward);
    if (z == float3(0)) return kNoRotation;
    float3 x = SafeNormalize(glm::cross(up, z));
    // When z is close to vertical, x stays near kRight. Looking straight up, AnyPerpendicular
    // would give -x instead.
    if (x == float3(0)) x = std::abs(z.y) < 0.9f ? AnyPerpendicular(z) : glm::normalize(kRight - z * z.x);
    return FromAxes(x, glm::cross(z, x), z);
}

quaternion RotationBetween(const float3& from, const float3& to) {
    const float3 a = SafeNormalize(from);
    const float3 b = SafeNormalize(to);
    const float cosine = glm::dot(a, b);
    // Near opposite directions both the cross product and 1 + cosine vanish, so no axis could be
    // read from them.
    if (cosine < -0.999999f) return AngleAxis(180, AnyPerpendicular(a));
    // This is the quaternion of the turn, unnormalised: for a right angle it is (1, unit axis),
    // which normalises to w = 0.707, a 90 degree turn.
    return glm::normalize(quaternion(1 + cosine, glm::cross(a, b)));
}

quaternion SlerpUnclamped(const quaternion& a, const quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

float4x4 ComposeMatrix(const float3& position, const quaternion& rotation, const float3& scale) {
    const float3x3 axes = glm::mat3_cast(rotation);
    return {float4(axes[0] * scale.x, 0), float4(axes[1] * scale.y, 0), float4(axes[2] * scale.z, 0),
            float4(position, 1)};
}

}  // namespace qlor
